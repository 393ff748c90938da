// The language files that ship beside the program, as the build copies them
// into bin/Languages.
#include "app/platform.h"
#include "app/text_util.h"
#include "core/lines.h"
#include "core/text.h"
#include "app/translation.h"
#include "app/ui_texts.h"

#include "core/text_decoder.h"
#include "core/utf.h"
#include "tests/support/source_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>


namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The programs are built into bin/, where the build copies Languages/; this
// test program is one of them.
fs::path ProgramFolder() { return ExecutableFolder(); }

// Counts matches of what in text, overlapping ones included, because each search restarts one unit
// past where the last match began: "%%%" holds "%%" twice.
size_t Count(std::u16string_view text, std::u16string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// One case: the language identifier handed to LoadLanguage, the file expected under Languages for
// it, and the expected translation of the Send text.
struct Shipped { std::uint16_t id; const char* file; std::u16string_view send; };
// Lets gtest name a failing parameter by its id and file instead of dumping the struct's bytes.
void PrintTo(const Shipped& s, std::ostream* os) { *os << s.id << " " << s.file; }

class ShippedLanguage : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedLanguage, IsChosenFromLanguageCodesAndTranslatesEveryText) {
    TTranslation t;
    t.LoadLanguage(ProgramFolder(), u"", GetParam().id);
    // ASSERT rather than EXPECT, because every later step reads the file chosen here.
    ASSERT_EQ(t.CurrentLanguageFile(), ProgramFolder() / "Languages" / GetParam().file);
    EXPECT_EQ(t.TranslateText(UiText(TUiText::kSend)), GetParam().send);

    const std::string bytes = testing::ReadBytes(t.CurrentLanguageFile());
    ASSERT_TRUE(IsValidUtf8(bytes));
    const auto lines = SplitLines(DecodeUtf8Text(bytes));
    for (const auto text : kUiTexts) {
        SCOPED_TRACE(ToUtf8(text));
        // The closing brace in the key keeps a text from matching the entry of a longer text that
        // begins with it: {Send} is no prefix of {Sender}.
        const std::u16string key = u"{" + std::u16string(text) + u"}";
        const auto count = std::count_if(lines.begin(), lines.end(),
                                         [&](const std::u16string& l) { return l.starts_with(key); });
        EXPECT_EQ(count, 1) << "one line per text";
        const std::u16string translated = t.TranslateText(text);
        EXPECT_FALSE(TrimBlanks(translated).empty());
        EXPECT_EQ(translated, TrimBlanks(translated)) << "no stray blanks";
        EXPECT_EQ(Count(translated, u"%s"), Count(text, u"%s")) << "placeholders kept";
        // Counting every % also catches a stray percent sign or another conversion that the %s
        // count above would miss.
        EXPECT_EQ(Count(translated, u"%"), Count(text, u"%"));
    }
    // Every entry of the file is one of the texts the program asks for.
    for (const auto& line : lines) {
        // Lines without an opening brace are no entries and are left unchecked.
        if (!line.starts_with(u"{")) continue;
        // The English text is what lies between the opening brace and the first closing brace.
        const std::u16string english = line.substr(1, line.find(u'}') - 1);
        EXPECT_NE(std::find(std::begin(kUiTexts), std::end(kUiTexts), english),
                  std::end(kUiTexts))
            << "unknown entry " << ToUtf8(line);
    }
}

// Several ids per file check that regional variants share one file; each test is named by its id,
// so a failure shows which one.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage,
                         ::testing::Values(Shipped{1031, "German.lang.txt", u"Senden"},    // de-DE
                                           Shipped{2055, "German.lang.txt", u"Senden"},    // de-CH
                                           Shipped{3079, "German.lang.txt", u"Senden"},    // de-AT
                                           Shipped{1036, "French.lang.txt", u"Envoyer"},   // fr-FR
                                           Shipped{3084, "French.lang.txt", u"Envoyer"},   // fr-CA
                                           Shipped{4108, "French.lang.txt", u"Envoyer"}),  // fr-CH
                         [](const auto& info) { return std::to_string(info.param.id); });

// 1033 chooses no language file: CurrentLanguageFile stays empty and texts come back unchanged.
TEST(ShippedLanguages, EnglishUserInterfaceStaysEnglish) {
    TTranslation t;
    t.LoadLanguage(ProgramFolder(), u"", 1033);
    EXPECT_TRUE(t.CurrentLanguageFile().empty());
    EXPECT_EQ(t.TranslateText(u"Send"), u"Send");
}

TEST(ShippedLanguages, TheBuildCopiedTheSourceFolder) {
    size_t files = 0;
    // Compares each file of the source Languages folder byte for byte with its copy beside the
    // program.
    for (const auto& entry : fs::directory_iterator(testing::SourceFolder() / "data" / "Languages")) {
        // Names starting with a dot are skipped, so such files in the source folder need no copy.
        if (entry.path().filename().string().starts_with(".")) continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        EXPECT_EQ(testing::ReadBytes(ProgramFolder() / "Languages" / entry.path().filename()),
                  testing::ReadBytes(entry.path()));
    }
    // At least three files, so an empty or wrong source folder cannot pass with no comparison
    // made.
    EXPECT_GE(files, 3u);
}

} // namespace
} // namespace plenquor
