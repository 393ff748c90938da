/*
 * Checks the texts that report characters an encoding cannot hold and logos beyond error
 * correction. Each gives a singular or plural sentence by count, and nothing at zero.
 */
#include "app/symbol_notes.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(LeftOutCharactersNote, CountsWhatTheEncodingCannotHold) {
    const struct {
        std::u16string text;
        TQRCodeEncoding encoding;
        std::optional<std::string> note;
    } cases[] = {
        {u"https://example.org/a", qrNumeric, "21 characters left out by Numeric"},
        {u"12a", qrNumeric, "1 character left out by Numeric"},
        {u"12345", qrNumeric, std::nullopt},
        {u"hello", qrAlphanumeric, "5 characters left out by Alphanumeric"},
        {u"Grüße €", qrISO88591, "1 character left out by ISO 8859-1"},
        {u"anything €", qrAuto, std::nullopt},
        {u"anything €", qrUTF8BOM, std::nullopt},
    };
    // Every character of the address is a non-digit, hence 21; small letters are outside
    // Alphanumeric; of "Grüße €" only € is outside ISO 8859-1; Auto and UTF-8 hold any text, so no
    // note.
    for (const auto& c : cases) EXPECT_EQ(LeftOutCharactersNote(c.text, c.encoding), c.note);
}

TEST(ItemsWithCharactersLeftOutMessage, CountsTheItems) {
    // A count of zero gives an empty string, so callers can show nothing.
    EXPECT_EQ(ItemsWithCharactersLeftOutMessage(0, qrNumeric), "");
    EXPECT_EQ(ItemsWithCharactersLeftOutMessage(1, qrNumeric),
              "1 item has characters that Numeric cannot hold. Its symbol was saved without them.");
    EXPECT_EQ(ItemsWithCharactersLeftOutMessage(3, qrAlphanumeric),
              "3 items have characters that Alphanumeric cannot hold. Their symbols were saved without them.");
}

TEST(ItemsWithLogoBeyondCorrectionMessage, CountsTheItems) {
    EXPECT_EQ(ItemsWithLogoBeyondCorrectionMessage(0), "");
    // Only the leading count phrase is checked, not the whole sentence.
    EXPECT_NE(ItemsWithLogoBeyondCorrectionMessage(1).find("1 item has a logo"), std::string::npos);
    EXPECT_NE(ItemsWithLogoBeyondCorrectionMessage(4).find("4 items have a logo"), std::string::npos);
}

} // namespace
} // namespace plenquor
