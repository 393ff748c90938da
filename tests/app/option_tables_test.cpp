// The option tables against the values the program's settings files and
// menus have always used, the logo percentage box and the help address.
#include "app/online_help.h"
#include "app/option_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace plenquor {
namespace {

// Every spelling of a table names one choice only, and each finds its row.
template <typename Value, std::size_t N>
void ExpectEverySpellingFindsItsRow(const std::array<TOptionChoice<Value>, N>& table) {
    std::set<std::u16string_view> captions, stored;
    std::set<std::string_view> items, batchNames;
    for (const auto& choice : table) {
        SCOPED_TRACE(std::string(choice.batchName));
        if (!choice.caption.empty()) {
            EXPECT_TRUE(captions.insert(choice.caption).second);
        }
        if (!choice.itemName.empty()) {
            EXPECT_TRUE(items.insert(choice.itemName).second);
        }
        if (!choice.stored.empty()) {
            EXPECT_TRUE(stored.insert(choice.stored).second);
            EXPECT_EQ(ChoiceByStoredText(table, choice.stored), &choice);
        }
        EXPECT_TRUE(batchNames.insert(choice.batchName).second);
        EXPECT_EQ(ChoiceByBatchName(table, choice.batchName), &choice);
        // Command-line names are typed: lower case, no blanks.
        for (const char c : choice.batchName) {
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
        }
    }
}

TEST(OptionTables, EverySpellingFindsItsRow) {
    ExpectEverySpellingFindsItsRow(kPictureFormatChoices);
    ExpectEverySpellingFindsItsRow(kLevelChoices);
    ExpectEverySpellingFindsItsRow(kTextEncodingChoices);
    ExpectEverySpellingFindsItsRow(kQREncodingChoices);
    ExpectEverySpellingFindsItsRow(kMarginChoices);
    ExpectEverySpellingFindsItsRow(kColorChoices);
}

// The texts and numbers that settings.ini files written by every earlier
// version hold, with the ordinal the encoder takes.
TEST(OptionTables, StoredValuesAreThoseOfExistingSettingsFiles) {
    const struct {
        std::u16string_view stored;
        int ordinal;
    } encodings[] = {{u"Auto", 0},       {u"Alphanumeric", 2}, {u"Numeric", 1},
                     {u"ISO 8859-1", 3}, {u"UTF-8", 4},        {u"UTF-8-BOM", 5}};
    for (const auto& c : encodings) {
        const auto* choice = ChoiceByStoredText(kQREncodingChoices, c.stored);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(static_cast<int>(choice->value), c.ordinal);
    }
    EXPECT_EQ(ChoiceByStoredText(kQREncodingChoices, u"utf-8"), nullptr);  // case counts
    EXPECT_EQ(ChoiceByStoredText(kMarginChoices, u"No")->value, 0);
    EXPECT_EQ(ChoiceByStoredText(kMarginChoices, u"Wide")->value, 2);
    EXPECT_EQ(ChoiceByStoredText(kMarginChoices, u"Wide margin"), nullptr);
    const struct {
        std::string_view item;
        TColor stored;
    } colors[] = {{"Black1", 0}, {"Red1", 255}, {"Blue1", 16711680}, {"Green1", 32768}};
    for (const auto& c : colors) EXPECT_EQ(ChoiceByValue(kColorChoices, c.stored)->itemName, c.item);
    EXPECT_EQ(ChoiceByValue(kColorChoices, TColor{65535}), nullptr);
}

// The selector's order is TPictureFormat's, and each item saves with the
// extension its files have always had.
TEST(OptionTables, FormatSelectorItemsInOrderWithTheirExtensions) {
    const struct {
        std::u16string_view caption;
        const char* extension;
    } expected[] = {{u"PNG", ".png"}, {u"JPEG", ".jpg"}, {u"GIF", ".gif"},
                    {u"BMP", ".bmp"}, {u"SVG", ".svg"}, {u"PDF", ".pdf"}, {u"EPS", ".eps"}};
    ASSERT_EQ(std::size(expected), kPictureFormatChoices.size());
    for (std::size_t i = 0; i < kPictureFormatChoices.size(); ++i) {
        EXPECT_EQ(kPictureFormatChoices[i].caption, expected[i].caption);
        EXPECT_EQ(kPictureFormatChoices[i].value, static_cast<TPictureFormat>(i));
        EXPECT_STREQ(FileExtensionFor(kPictureFormatChoices[i].value), expected[i].extension);
    }
}

// plenquor-batch names the two UTF-8 choices for what is written, the menu
// the other way round.
TEST(OptionTables, BatchUtf8NamesSayWhetherAByteOrderMarkIsWritten) {
    EXPECT_EQ(ChoiceByBatchName(kQREncodingChoices, "utf-8")->caption, u"UTF-8-BOM");
    EXPECT_EQ(ChoiceByBatchName(kQREncodingChoices, "utf-8-bom")->caption, u"UTF-8");
}

TEST(OptionTables, LogoPercentageAcceptsOneToFifty) {
    const struct {
        std::u16string_view typed;
        std::optional<int> accepted;
    } cases[] = {
        {u"1", 1}, {u"50", 50}, {u" 25 ", 25}, {u"abc", 30}, {u"", 30},
        {u"0", std::nullopt}, {u"51", std::nullopt}, {u"-5", std::nullopt}, {u"$20", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        EXPECT_EQ(AcceptedLogoRatio(c.typed), c.accepted);
    }
}

TEST(OnlineHelp, TheProductNameInLowerCaseWithHyphens) {
    EXPECT_EQ(OnlineHelpAddress(u"Plenquor", "www.zantiv.example"), "http://www.zantiv.example/help/plenquor/");
    EXPECT_EQ(OnlineHelpAddress(u"My QR Tool", "h.example"), "http://h.example/help/my-qr-tool/");
}

} // namespace
} // namespace plenquor
