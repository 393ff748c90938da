// Fuzzes the translation lookup: LanguageCodes.csv and a language file made
// of the input, read from disk by LoadLanguage as at start-up.
// Input: the language identifier (2 bytes, little-endian), the length of the
// CSV (2 bytes, little-endian), the CSV bytes, and the language file bytes.
// Properties: the file is chosen exactly when the CSV names it for the
// identifier; TranslateText agrees with a reference walk over the lines;
// a translation is the English text or the tail of a line of the file.
#include "app/text_util.h"
#include "app/translation.h"
#include "core/lines.h"
#include "core/text.h"
#include "core/text_decoder.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace plenquor;

const fs::path& ProgramFolder() {
    static const testing::TempFolder folder;
    static const bool made = fs::create_directories(folder / "Languages");
    (void)made;
    return folder.path();
}

// The reference: the first line that starts with "{" + text + "}" gives
// what follows its first "}", unless that is empty.
std::u16string ReferenceTranslation(const std::vector<std::u16string>& lines, std::u16string_view text) {
    for (const auto& line : lines) {
        if (line.size() < text.size() + 2 || line[0] != u'{') continue;
        if (line.compare(1, text.size(), text) != 0 || line[text.size() + 1] != u'}') continue;
        size_t first_brace = 0;
        while (line[first_brace] != u'}') ++first_brace;
        return first_brace + 1 < line.size() ? line.substr(first_brace + 1) : std::u16string(text);
    }
    return std::u16string(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const std::uint16_t id = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
    const size_t csv_size = static_cast<size_t>(data[2] | (data[3] << 8));
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string_view csv = rest.substr(0, csv_size);
    const std::string_view lang = rest.substr(csv.size());

    const fs::path languages = ProgramFolder() / "Languages";
    testing::WriteBytes(languages / "LanguageCodes.csv", csv);
    testing::WriteBytes(languages / "Fuzz.lang.txt", lang);

    TTranslation t;
    t.LoadLanguage(ProgramFolder(), u"", id);
    fuzz::Require(t.LanguageFiles() == std::vector<fs::path>{"Fuzz.lang.txt"});

    const auto listed = FindLanguageCodeFile(DecodeText(csv, TTextEncoding::kAutomatic, "LanguageCodes.csv"), DecimalText(id));
    const bool chosen = listed && SameText(*listed, u"Fuzz.lang.txt");
    fuzz::Require(t.CurrentLanguageFile().empty() == !chosen);
    if (listed) {
        fuzz::Require(TrimBlanks(*listed) == *listed);
        fuzz::Require(listed->find_first_of(u"\r\n") == std::u16string::npos);
    }

    const auto lines = SplitLines(DecodeUtf8Text(lang));
    std::vector<std::u16string> texts = {u"OK", u"Send", u"About %s", u"", u"}", u"{"};
    for (const auto& line : lines) {
        fuzz::Require(line.find_first_of(u"\r\n") == std::u16string::npos);
        if (texts.size() < 40 && line.starts_with(u'{')) {
            const size_t close = line.find(u'}');
            texts.push_back(line.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
            if (close != std::u16string::npos) texts.push_back(line.substr(1, line.size() - 1));
        }
    }
    texts.push_back(DecodeText(csv, TTextEncoding::kAutomatic, "LanguageCodes.csv").substr(0, 64));

    for (const auto& text : texts) {
        const std::u16string translated = t.TranslateText(text);
        fuzz::Require(translated == (chosen ? ReferenceTranslation(lines, text) : text));
        fuzz::Require(TranslateLines(lines, text) == ReferenceTranslation(lines, text));
        if (translated != text) {
            bool tail_of_a_line = false;
            for (const auto& line : lines) tail_of_a_line |= line.ends_with(translated);
            fuzz::Require(tail_of_a_line && !translated.empty());
        }
    }
    return 0;
}
