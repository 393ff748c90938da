// The option menus' tables, the logo percentage box and the help address.
#include "app/look_menus.h"
#include "app/online_help.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

// Stored texts and selector captions match only with the exact spelling and case. A colour value
// that no entry lists gives a null entry.
TEST(LookMenus, StoredTextsFindTheirEntriesExactly) {
    ASSERT_NE(EncodingEntryForStoredText(u"UTF-8"), nullptr);
    EXPECT_EQ(EncodingEntryForStoredText(u"UTF-8")->encoding, qrUTF8NoBOM);
    EXPECT_EQ(EncodingEntryForStoredText(u"UTF-8-BOM")->encoding, qrUTF8BOM);
    EXPECT_EQ(EncodingEntryForStoredText(u"utf-8"), nullptr);
    EXPECT_EQ(MarginEntryForStoredText(u"Wide")->margin, 2);
    EXPECT_EQ(MarginEntryForStoredText(u"Wide margin"), nullptr);
    EXPECT_EQ(ColorEntryFor(32768)->itemName, "Green1");
    EXPECT_EQ(ColorEntryFor(65535), nullptr);
    EXPECT_EQ(FormatForSelectorText(u"JPEG"), TPictureFormat::kJpeg);
    EXPECT_EQ(FormatForSelectorText(u"jpeg"), std::nullopt);
}

// A number from 1 to 50 is accepted after trimming blanks, and "$20" is read as hexadecimal,
// giving 32. Text that is no number gives the default 30, while a number outside the range is
// refused with no value.
TEST(LookMenus, LogoPercentageAcceptsOneToFifty) {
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

// The help address puts the product name, lower-cased with blanks turned into hyphens, under
// /help/ on the host given.
TEST(OnlineHelp, TheProductNameInLowerCaseWithHyphens) {
    EXPECT_EQ(OnlineHelpAddress(u"Plenquor", "www.zantiv.example"), "http://www.zantiv.example/help/plenquor/");
    EXPECT_EQ(OnlineHelpAddress(u"My QR Tool", "h.example"), "http://h.example/help/my-qr-tool/");
}

} // namespace
} // namespace plenquor
