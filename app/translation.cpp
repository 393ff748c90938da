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

std::u16string NameText(const fs::path& name) { return FromUtf8(name.native()); }

// Reads the file when it is a regular file (never a pipe that would block
// start-up); nothing when it is missing or cannot be read.
std::optional<std::string> ReadRegularFile(const fs::path& file) {
    std::error_code ec;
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
    return text.size() >= kSuffix.size() &&
           SameText(std::u16string_view(text).substr(text.size() - kSuffix.size()), kSuffix);
}

std::optional<std::u16string> FindLanguageCodeFile(std::u16string_view csv_text,
                                                   std::u16string_view code) {
    for (const auto& line : SplitLines(csv_text)) {
        const size_t comma = line.find(u',');
        if (comma == std::u16string::npos) continue;
        const std::u16string_view view(line);
        if (TrimBlanks(view.substr(0, comma)) == code) {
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
        return std::u16string(rest.empty() ? text : rest);
    }
    return std::u16string(text);
}

void Translation::LoadLanguage(const fs::path& program_folder, std::u16string_view name,
                               std::uint16_t ui_language_id) {
    languages_folder_ = program_folder / "Languages";
    language_files_.clear();
    current_language_file_.clear();
    language_lines_.clear();

    std::error_code ec;
    if (!fs::is_directory(languages_folder_, ec)) return;

    // Every entry matching "*lang.txt" that is not a directory.
    for (fs::directory_iterator it(languages_folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_directory(type_ec)) continue;
        if (IsLanguageFileName(it->path().filename())) language_files_.push_back(it->path().filename());
    }

    fs::path chosen(ToUtf8(name));
    if (TrimBlanks(name).empty()) {
        if (const auto csv = ReadRegularFile(languages_folder_ / "LanguageCodes.csv")) {
            const auto listed = FindLanguageCodeFile(
                DecodeText(*csv, kEncodingAutomatic, languages_folder_ / "LanguageCodes.csv"),
                DecimalText(ui_language_id));
            if (listed) {
                for (const auto& file : language_files_) {
                    if (SameText(NameText(file), *listed)) {
                        chosen = file;
                        break;
                    }
                }
            }
        }
    }

    if (chosen.empty()) return;
    const fs::path file = languages_folder_ / chosen;
    const auto bytes = ReadRegularFile(file);
    if (!bytes) return;
    current_language_file_ = file;
    language_lines_ = SplitLines(DecodeUtf8Text(*bytes));
}

std::u16string Translation::TranslateText(std::u16string_view text) const {
    if (current_language_file_.empty()) return std::u16string(text);
    return TranslateLines(language_lines_, text);
}

Translation& ActiveTranslation() {
    static Translation translation;
    return translation;
}

std::u16string TranslateText(std::u16string_view text) {
    return ActiveTranslation().TranslateText(text);
}

std::u16string TranslateText(TUiText text) { return TranslateText(UiText(text)); }

} // namespace plenquor
