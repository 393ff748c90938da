/*
 * Chooses the user-interface language and looks English texts up in it. LoadLanguage lists the
 * language files under programFolder/Languages and takes the given name or, when the name is
 * blank, the file that LanguageCodes.csv lists for the language identifier. It then keeps that
 * file's decoded lines, which TranslateText scans through TranslateLines. The free TranslateText
 * functions use the one TTranslation that ActiveTranslation returns, so until its LoadLanguage has
 * read a file every text comes back in English.
 */
#include "app/translation.h"

#include "app/text_util.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/lines.h"
#include "core/text.h"
#include "core/text_decoder.h"
#include "core/text_encoding.h"
#include "core/text.h"
#include "core/utf.h"

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The path's native bytes are read as UTF-8 so that names can be compared as UTF-16 with SameText.
std::u16string NameText(const fs::path& name) { return FromUtf8(name.native()); }

// Reads the file when it is a regular file (never a pipe that would block
// start-up); nothing when it is missing or cannot be read.
std::optional<std::string> ReadRegularFile(const fs::path& file) {
    std::error_code ec;
    // The error_code overload turns a missing file or a failed status check into false instead of
    // an exception.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    try {
        return ReadFileIfExists(file);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

bool IsLanguageFileName(const fs::path& name) {
    static constexpr std::u16string_view kSuffix = u"lang.txt";
    const std::u16string text = NameText(name);
    // Only the last 8 units are compared, so "de.lang.txt", "DE.LANG.TXT" and even "xlang.txt" all
    // match, while a name shorter than 8 units does not.
    return text.size() >= kSuffix.size() &&
           SameText(std::u16string_view(text).substr(text.size() - kSuffix.size()), kSuffix);
}

std::optional<std::u16string> FindLanguageCodeFile(std::u16string_view csvText,
                                                   std::u16string_view code) {
    for (const auto& line : SplitLines(csvText)) {
        const size_t comma = line.find(u',');
        if (comma == std::u16string::npos) continue;
        const std::u16string_view view(line);
        if (TrimBlanks(view.substr(0, comma)) == code) {
            // The first comma splits the line: " 1031 , German.lang.txt" with code "1031" gives
            // "German.lang.txt", and any further commas stay in the file name.
            return std::u16string(TrimBlanks(view.substr(comma + 1)));
        }
    }
    return std::nullopt;
}

std::u16string TranslateLines(const std::vector<std::u16string>& lines, std::u16string_view text) {
    std::u16string key = u"{";
    key += text;
    key += u'}';
    for (const auto& line : lines) {
        if (!line.starts_with(key)) continue;
        const std::u16string_view rest = std::u16string_view(line).substr(line.find(u'}') + 1);
        // With text "Yes", the line "{Yes}Ja" gives "Ja" and a bare "{Yes}" gives "Yes"; the key
        // must match exactly, case included.
        return std::u16string(rest.empty() ? text : rest);
    }
    return std::u16string(text);
}

void TTranslation::LoadLanguage(const fs::path& programFolder, std::u16string_view name,
                               std::uint16_t uiLanguageId) {
    FLanguagesFolder = programFolder / "Languages";
    FLanguageFiles.clear();
    FCurrentLanguageFile.clear();
    // Every field is cleared first, so a reload that fails leaves English rather than the earlier
    // language.
    FLanguageLines.clear();

    std::error_code ec;
    if (!fs::is_directory(FLanguagesFolder, ec)) return;

    // Every entry matching "*lang.txt" that is not a directory.
    for (fs::directory_iterator it(FLanguagesFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) continue;
        if (IsLanguageFileName(it->path().filename())) FLanguageFiles.push_back(it->path().filename());
    }

    fs::path chosen(ToUtf8(name));
    if (TrimBlanks(name).empty()) {
        // The list is decoded as ANSI, and the identifier is matched as decimal text, 1031 as
        // "1031".
        if (const auto csv = ReadRegularFile(FLanguagesFolder / "LanguageCodes.csv")) {
            const auto listed = FindLanguageCodeFile(
                DecodeText(*csv, TTextEncoding::kAnsi, FLanguagesFolder / "LanguageCodes.csv"),
                DecimalText(uiLanguageId));
            if (listed) {
                for (const auto& file : FLanguageFiles) {
                    if (SameText(NameText(file), *listed)) {
                        // chosen takes the name as the folder spells it, not as the list does.
                        chosen = file;
                        break;
                    }
                }
            }
        }
    }

    if (chosen.empty()) return;
    const fs::path file = FLanguagesFolder / chosen;
    const auto bytes = ReadRegularFile(file);
    if (!bytes) return;
    // The file is recorded only after it was read, so a non-empty FCurrentLanguageFile means its
    // lines are loaded.
    FCurrentLanguageFile = file;
    FLanguageLines = SplitLines(DecodeUtf8Text(*bytes));
}

std::u16string TTranslation::TranslateText(std::u16string_view text) const {
    if (FCurrentLanguageFile.empty()) return std::u16string(text);
    return TranslateLines(FLanguageLines, text);
}

TTranslation& ActiveTranslation() {
    static TTranslation translation;
    return translation;
}

std::u16string TranslateText(std::u16string_view text) {
    return ActiveTranslation().TranslateText(text);
}

std::u16string TranslateText(TUiText text) { return TranslateText(UiText(text)); }

} // namespace plenquor
