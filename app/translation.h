#pragma once
// The user-interface translation: language files "<name>.lang.txt" in the
// folder "Languages" beside the program, chosen through "LanguageCodes.csv"
// from the user-interface language, and the lookup TranslateText.
//
// A language file is UTF-8 (a leading byte-order mark skipped), lines ending
// in CR LF, LF or CR. A line "{English}translation" translates "English";
// every other line is ignored. The first matching line wins and an empty
// translation leaves the English text.
//
// "LanguageCodes.csv" holds lines "identifier,file name": a Windows language
// identifier in decimal (1031 for German) and the name of a language file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui_texts.h"

namespace plenquor {

class TTranslation {
public:
    // Chooses and reads the language, once at start-up. With an empty name
    // (blanks only counts as empty) the file is the one that
    // "LanguageCodes.csv" names for uiLanguageId, matched without regard
    // to case among the files found. A missing folder, list or file, an
    // identifier without a line, or an unreadable file leaves every text in
    // English. Nothing is reported.
    void LoadLanguage(const std::filesystem::path& programFolder, std::u16string_view name,
                      std::uint16_t uiLanguageId);

    // The translation of the English text in the active language, or the
    // text itself. Never fails.
    std::u16string TranslateText(std::u16string_view text) const;

    // programFolder/Languages, as of the last LoadLanguage.
    const std::filesystem::path& LanguagesFolder() const { return FLanguagesFolder; }
    // The names (no folder) of the files matching "*lang.txt" without regard
    // to case, in the order the file system lists them; no directories.
    const std::vector<std::filesystem::path>& LanguageFiles() const { return FLanguageFiles; }
    // The full path of the active language file; empty for English.
    const std::filesystem::path& CurrentLanguageFile() const { return FCurrentLanguageFile; }

private:
    std::filesystem::path FLanguagesFolder;
    std::vector<std::filesystem::path> FLanguageFiles;
    std::filesystem::path FCurrentLanguageFile;
    std::vector<std::u16string> FLanguageLines;
};

// The lookup of TranslateText over lines of a language file.
std::u16string TranslateLines(const std::vector<std::u16string>& lines, std::u16string_view text);

// The file name that the text of "LanguageCodes.csv" gives for the language
// identifier (as decimal text), or nothing. Lines without "," are ignored,
// both fields are trimmed of blanks, the first matching line wins.
std::optional<std::u16string> FindLanguageCodeFile(std::u16string_view csvText,
                                                   std::u16string_view code);

// True when the file name matches the pattern "*lang.txt" without regard to case.
bool IsLanguageFileName(const std::filesystem::path& name);

// The translation that the windows use, one for the process. Start-up calls
// its LoadLanguage before the main window is shown.
TTranslation& ActiveTranslation();

// ActiveTranslation().TranslateText(text).
std::u16string TranslateText(std::u16string_view text);
// The same for an entry of the table of ui_texts.h.
std::u16string TranslateText(TUiText text);

} // namespace plenquor
