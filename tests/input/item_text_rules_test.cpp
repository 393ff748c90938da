/*
 * Tests the text rules for items shown in an entry box, copied and pasted. ToEntryBoxText makes
 * every line break CR LF, JoinCopiedItems ends each item with CR LF, and PastedItems turns
 * clipboard text back into its non-blank lines. The last test shows that copying a two-line item
 * and pasting it gives two items.
 */
#include "input/item_text_rules.h"

#include <gtest/gtest.h>

#include "input/vcard_fields.h"
#include "input/vcard_payload.h"

namespace plenquor {
namespace {

using Lines = std::vector<std::u16string>;

// Each CR, LF or CR LF counts as one break, so "\n\r" is two breaks and "\r\r\n" is a lone CR
// followed by a CR LF.
TEST(ToEntryBoxText, MakesEveryBreakCrLf) {
    const struct {
        const char* name;
        std::u16string text;
        std::u16string entry;
    } cases[] = {
        {"CR LF stays", u"a\r\nb", u"a\r\nb"},
        {"lone CR", u"a\rb", u"a\r\nb"},
        {"lone LF", u"a\nb", u"a\r\nb"},
        {"LF CR is two breaks", u"a\n\rb", u"a\r\n\r\nb"},
        {"CR CR LF", u"a\r\r\nb", u"a\r\n\r\nb"},
        {"break at the end stays, none added", u"a\r", u"a\r\n"},
        {"no break", u"  a  ", u"  a  "},
        {"empty", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToEntryBoxText(c.text), c.entry);
    }
}

TEST(ToEntryBoxText, ACsvCardShowsAsItIsStored) {
    TVCardFields fields;
    fields[TVCardColumn::kFirstName] = u"John";
    fields[TVCardColumn::kStreet] = u"Flat 3\r\nHigh St";
    // The street's CR LF is escaped inside the card, so the card's only breaks are its CR LF line
    // ends and the box text equals the card.
    const std::u16string card = VCardPayload(fields);
    EXPECT_EQ(ToEntryBoxText(card), card);
}

TEST(JoinCopiedItems, FollowsEachTextWithCrLf) {
    EXPECT_EQ(JoinCopiedItems({u"item 2", u"item\r\n5"}), u"item 2\r\nitem\r\n5\r\n");
    // An empty list gives empty text, not a lone CR LF.
    EXPECT_EQ(JoinCopiedItems({}), u"");
}

// A line made only of tab and control characters such as U+0001 counts as blank, but a line
// holding DEL (U+007F) is kept.
TEST(PastedItems, AppendsEachNonBlankLineAsItStood) {
    const struct {
        const char* name;
        std::u16string clipboard;
        Lines items;
    } cases[] = {
        {"spaces around a line stay, blank lines go", u" x \r\n   \r\ny", {u" x ", u"y"}},
        {"all three breaks", u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
        {"final break adds nothing", u"a\r\n", {u"a"}},
        {"control characters count as blank", u"\t\x01\r\n\x7F", {u"\x7F"}},
        {"empty clipboard", u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PastedItems(c.clipboard), c.items);
    }
}

TEST(PastedItems, CutOfATwoLineItemPastesTwoItems) {
    // The joined text "first\r\nsecond\r\n" splits at both breaks.
    EXPECT_EQ(PastedItems(JoinCopiedItems({u"first\r\nsecond"})), (Lines{u"first", u"second"}));
}

} // namespace
} // namespace plenquor
