/*
 * Tests TTranslation, which looks in a program folder's Languages subfolder, chooses a language
 * file either by a given name or through the LanguageCodes.csv table keyed by a numeric language
 * id, and maps English texts through the file's "{key}value" lines. Each test fills the folder
 * through the fixture, loads a fresh TTranslation and checks the chosen file and the translations.
 * Whenever no file can be chosen, every text comes back unchanged. The last tests cover the
 * process-wide ActiveTranslation behind the free TranslateText, and FindLanguageCodeFile on its
 * own.
 */
#include "app/translation.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

// These numbers are what the first field of a LanguageCodes.csv line is matched against; the tests
// write the same numbers there as text.
constexpr std::uint16_t kGerman = 1031;
constexpr std::uint16_t kFrench = 1036;

// A program folder with a Languages folder holding the given files.
class TranslationTest : public ::testing::Test {
protected:
    // Creates the folder on every call, so Add works before any file exists and tests can place
    // folders inside it; create_directories leaves an existing folder as it is.
    fs::path Languages() {
        fs::create_directories(program_ / "Languages");
        return program_ / "Languages";
    }
    void Add(const std::string& name, std::string_view bytes) { WriteBytes(Languages() / name, bytes); }
    // An empty name means no file is asked for, so the choice falls to LanguageCodes.csv and the
    // id; every call builds and returns its own translation.
    TTranslation Load(std::uint16_t id, std::u16string_view name = u"") {
        TTranslation t;
        t.LoadLanguage(program_.path(), name, id);
        return t;
    }

    // gtest builds the fixture afresh for each test, so each test gets its own program folder.
    TempFolder program_;
};

TEST_F(TranslationTest, WithoutALanguageEveryTextIsEnglish) {
    // A default-constructed translation has no file loaded and returns its input unchanged.
    const TTranslation fresh;
    EXPECT_EQ(fresh.TranslateText(u"Send"), u"Send");

    // Even with no Languages folder, the load records where that folder would be, lists nothing
    // and stays English.
    const TTranslation t = Load(kGerman);  // no Languages folder at all
    EXPECT_EQ(t.LanguagesFolder(), program_ / "Languages");
    EXPECT_TRUE(t.LanguageFiles().empty());
    EXPECT_TRUE(t.CurrentLanguageFile().empty());
    EXPECT_EQ(t.TranslateText(u"Send"), u"Send");
}

TEST_F(TranslationTest, LanguageFilesWithoutLanguageCodesLeaveEnglish) {
    Add("German.lang.txt", "{Send}Senden\n");
    const TTranslation t = Load(kGerman);
    // Listed entries are bare file names, not paths.
    EXPECT_EQ(t.LanguageFiles(), std::vector<fs::path>{"German.lang.txt"});
    EXPECT_TRUE(t.CurrentLanguageFile().empty());
    EXPECT_EQ(t.TranslateText(u"Send"), u"Send");
}

TEST_F(TranslationTest, ListsFilesMatchingTheNamePatternWithoutRegardToCase) {
    Add("German.lang.txt", "");
    Add("SHOUT.LANG.TXT", "");
    Add("xlang.txt", "");
    Add("lang.txt", "");
    Add("notes.txt", "");
    Add("German.lang.txt.bak", "");
    Add("LanguageCodes.csv", "");
    // A folder whose name fits the pattern is left out of the list.
    fs::create_directory(Languages() / "folder.lang.txt");
    const TTranslation t = Load(kGerman);
    std::vector<fs::path> files = t.LanguageFiles();
    // Sorting makes the check independent of the order in which the folder is read.
    std::sort(files.begin(), files.end());
    // Every name ending in "lang.txt" without regard to case is listed, even with nothing before
    // it; names with another ending such as ".bak", or no such ending, are not.
    EXPECT_EQ(files, (std::vector<fs::path>{"German.lang.txt", "SHOUT.LANG.TXT", "lang.txt", "xlang.txt"}));
}

TEST_F(TranslationTest, TheUserInterfaceLanguageChoosesTheFileThroughLanguageCodes) {
    Add("German.lang.txt", "{Send}Senden\n");
    Add("French.lang.txt", "{Send}Envoyer\n");
    // CR LF line ends are accepted.
    Add("LanguageCodes.csv", "1031,German.lang.txt\r\n1036,French.lang.txt\r\n");
    EXPECT_EQ(Load(kGerman).TranslateText(u"Send"), u"Senden");
    EXPECT_EQ(Load(kFrench).TranslateText(u"Send"), u"Envoyer");
    // CurrentLanguageFile is the full path inside the Languages folder.
    EXPECT_EQ(Load(kGerman).CurrentLanguageFile(), Languages() / "German.lang.txt");
}

TEST_F(TranslationTest, ALanguageNotInLanguageCodesStaysEnglish) {
    Add("German.lang.txt", "{Send}Senden\n");
    Add("LanguageCodes.csv", "1031,German.lang.txt\n");
    // No line of the table holds this number, so no file is chosen even though German.lang.txt
    // exists.
    const TTranslation t = Load(1033);
    EXPECT_TRUE(t.CurrentLanguageFile().empty());
    EXPECT_EQ(t.TranslateText(u"Send"), u"Send");
}

TEST_F(TranslationTest, AListedFileThatDoesNotExistStaysEnglish) {
    Add("German.lang.txt", "{Send}Senden\n");
    // The table names a file that is not on disk; the existing German.lang.txt is not taken in its
    // place.
    Add("LanguageCodes.csv", "1031,Deutsch.lang.txt\n");
    EXPECT_TRUE(Load(kGerman).CurrentLanguageFile().empty());
}

TEST_F(TranslationTest, TheListedNameMatchesTheFileOnDiskWithoutRegardToCase) {
    Add("German.lang.txt", "{Send}Senden\n");
    // The table's spelling is matched against the listing without regard to case, and
    // CurrentLanguageFile gives the spelling found on disk.
    Add("LanguageCodes.csv", "1031,gERMAN.LANG.txt\n");
    const TTranslation t = Load(kGerman);
    EXPECT_EQ(t.CurrentLanguageFile(), Languages() / "German.lang.txt");
    EXPECT_EQ(t.TranslateText(u"Send"), u"Senden");
}

TEST_F(TranslationTest, AFileNamedXlangTxtCanBeChosen) {
    Add("xlang.txt", "{Send}X\n");
    Add("LanguageCodes.csv", "1031,xlang.txt\n");
    // A file named just by the pattern's tail is chosen like any other.
    EXPECT_EQ(Load(kGerman).TranslateText(u"Send"), u"X");
}

TEST_F(TranslationTest, LanguageCodesLinesAreTrimmedComparedAsTextAndTheFirstWins) {
    Add("A.lang.txt", "{Send}A\n");
    Add("B.lang.txt", "{Send}B\n");
    Add("C.lang.txt", "{Send}C\n");
    Add("LanguageCodes.csv",
        "identifier and file\n"            // no comma: ignored
        "01031,C.lang.txt\n"               // "01031" is not "1031"
        "  1031 \t,  A.lang.txt  \n"       // blanks around both fields
        "1031,B.lang.txt\n");              // a later line for the same number
    // Traced: the first line has no comma and is skipped; "01031" differs from "1031" as text; the
    // third line trims to "1031" and "A.lang.txt" and matches; the fourth is never reached, so the
    // text is "A".
    EXPECT_EQ(Load(kGerman).TranslateText(u"Send"), u"A");
}

TEST_F(TranslationTest, LanguageCodesInUtf16AndInTheAnsiCodePage) {
    Add("Fran\xC3\xA7" "ais.lang.txt", "{Send}Envoyer\n");  // UTF-8 name on disk
    // UTF-16 LE with a byte-order mark.
    const std::u16string csv16 = u"1036,Fran\u00E7ais.lang.txt\r\n";
    std::string le = "\xFF\xFE";
    // Low byte then high byte after the FF FE mark gives UTF-16 little-endian.
    for (const char16_t u : csv16) { le += static_cast<char>(u & 0xFF); le += static_cast<char>(u >> 8); }
    Add("LanguageCodes.csv", le);
    EXPECT_EQ(Load(kFrench).TranslateText(u"Send"), u"Envoyer");

    std::string be = "\xFE\xFF";
    // High byte first after FE FF gives the big-endian form of the same text.
    for (const char16_t u : csv16) { be += static_cast<char>(u >> 8); be += static_cast<char>(u & 0xFF); }
    Add("LanguageCodes.csv", be);
    EXPECT_EQ(Load(kFrench).TranslateText(u"Send"), u"Envoyer");

    Add("LanguageCodes.csv", "1036,Fran\xE7" "ais.lang.txt\r\n");  // Windows-1252
    // Each load reads LanguageCodes.csv as the Add just before it wrote it; all of these spellings
    // must name the one file on disk.
    EXPECT_EQ(Load(kFrench).TranslateText(u"Send"), u"Envoyer");

    // UTF-8 with a byte-order mark.
    Add("LanguageCodes.csv", "\xEF\xBB\xBF" "1036,Fran\xC3\xA7" "ais.lang.txt\r\n");
    EXPECT_EQ(Load(kFrench).TranslateText(u"Send"), u"Envoyer");
    // Without a byte-order mark the bytes are the ANSI code page's, even
    // where they would make valid UTF-8: this names another file.
    Add("LanguageCodes.csv", "1036,Fran\xC3\xA7" "ais.lang.txt\r\n");
    EXPECT_TRUE(Load(kFrench).CurrentLanguageFile().empty());
}

TEST_F(TranslationTest, UnreadableLanguageCodesStaysEnglish) {
    Add("German.lang.txt", "{Send}Senden\n");
    // A folder under the table's name cannot be read as a file; the load must still finish without
    // throwing and choose nothing.
    fs::create_directory(Languages() / "LanguageCodes.csv");
    EXPECT_TRUE(Load(kGerman).CurrentLanguageFile().empty());
}

TEST_F(TranslationTest, AGivenNameIsUsedWithoutLanguageCodes) {
    Add("German.lang.txt", "{Send}Senden\n");
    Add("LanguageCodes.csv", "1036,German.lang.txt\n");
    // The given name wins over the table, whatever the id.
    EXPECT_EQ(Load(kFrench, u"German.lang.txt").TranslateText(u"Send"), u"Senden");
    // The id has no table line, yet the given name is still used.
    EXPECT_EQ(Load(1033, u"German.lang.txt").TranslateText(u"Send"), u"Senden");
    // A given name for a file that is not there chooses nothing.
    EXPECT_TRUE(Load(1033, u"Missing.lang.txt").CurrentLanguageFile().empty());
    // Blanks only count as no name: the list decides.
    EXPECT_EQ(Load(kFrench, u"  ").TranslateText(u"Send"), u"Senden");
}

// Each line of a language file is "{key}value"; the cases below show which lines count and how a
// value is taken.
TEST_F(TranslationTest, LinesOfALanguageFile) {
    Add("T.lang.txt",
        "\xEF\xBB\xBF{First}Erste\r\n"      // byte-order mark skipped
        "{Send}Senden\r\n"
        "{Send}Abschicken\r\n"              // the first line wins
        "{OK}\r\n"                          // empty translation: English
        " {Yes}Ja\r"                        // a blank before the brace: ignored
        "{No}Nein\r"                        // CR-only line ends
        "{info}klein\n"                     // keys compare with case
        "{a}b}rest}\n"                      // everything after the first "}"
        "{Tab}\tmit Tab \n"                 // the rest of the line as it stands
        "{Bad}\xC3\x28 ok\n"                // a bad byte spoils only itself
        "{Last}Letzte");                    // no final line break
    // Id 0 and an explicit name, so the choice rests on the name alone.
    const TTranslation t = Load(0, u"T.lang.txt");
    EXPECT_EQ(t.TranslateText(u"First"), u"Erste");
    EXPECT_EQ(t.TranslateText(u"Send"), u"Senden");
    // A key with an empty value returns the English text itself.
    EXPECT_EQ(t.TranslateText(u"OK"), u"OK");
    EXPECT_EQ(t.TranslateText(u"Yes"), u"Yes");
    EXPECT_EQ(t.TranslateText(u"No"), u"Nein");
    // "Info" differs from the key "info", so it stays English.
    EXPECT_EQ(t.TranslateText(u"Info"), u"Info");
    EXPECT_EQ(t.TranslateText(u"info"), u"klein");
    EXPECT_EQ(t.TranslateText(u"a}b"), u"b}rest}");
    EXPECT_EQ(t.TranslateText(u"a"), u"b}rest}");
    EXPECT_EQ(t.TranslateText(u"Tab"), u"\tmit Tab ");
    // The broken sequence becomes one U+FFFD; the "(" after it and the rest of the value are kept.
    EXPECT_EQ(t.TranslateText(u"Bad"), u"\uFFFD( ok");
    EXPECT_EQ(t.TranslateText(u"Last"), u"Letzte");
    EXPECT_EQ(t.TranslateText(u"Missing"), u"Missing");
    // An empty text has no entry and comes back empty.
    EXPECT_EQ(t.TranslateText(u""), u"");
}

TEST_F(TranslationTest, TheActiveTranslationServesTheFreeFunction) {
    Add("German.lang.txt", "{Send}Senden\n");
    // ActiveTranslation is shared by the whole process; TranslateText reads whatever was last
    // loaded into it.
    ActiveTranslation().LoadLanguage(program_.path(), u"German.lang.txt", 0);
    EXPECT_EQ(TranslateText(u"Send"), u"Senden");
    // Loading from a folder that does not exist returns the shared translation to English, so this
    // test leaves no translation behind for later ones.
    ActiveTranslation().LoadLanguage(program_.path() / "none", u"", 0);
    EXPECT_EQ(TranslateText(u"Send"), u"Send");
}

TEST(FindLanguageCodeFile, Table) {
    // An absent expected value means no line matched; an empty string means a line matched but
    // named no file.
    struct Case { const char* name; std::u16string_view csv; std::optional<std::u16string> expected; };
    const Case cases[] = {
        {"empty", u"", std::nullopt},
        {"plain", u"1031,G.lang.txt", u"G.lang.txt"},
        {"second comma kept", u"1031,a,b", u"a,b"},
        {"empty name", u"1031,", u""},
        {"other number", u"1036,F.lang.txt", std::nullopt},
        {"no comma", u"1031 G.lang.txt", std::nullopt},
        {"CR line ends", u"1036,F\r1031,G", u"G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is passed as text, matching the CSV's first field compared as text.
        EXPECT_EQ(FindLanguageCodeFile(c.csv, u"1031"), c.expected);
    }
}

} // namespace
} // namespace plenquor
