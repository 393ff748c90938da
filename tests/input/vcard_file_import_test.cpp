/*
 * Tests how vCard text is split into cards and how vCard files are read into them. SplitVCards
 * takes lines that are already decoded and returns a TVCardSplit: each card ends every line with
 * CR LF, a flag says whether the last card ran to the end without END:VCARD, and a list records
 * where a BEGIN line closed a card still open. VcardVcfEkle and ReadVCardFile read a file from a
 * temporary folder and return those cards, and both are checked on encodings and line ends.
 * CardsEndedByBeginWarning turns that list of lines into the text shown to the user.
 */
#include "input/vcard_file_import.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "tests/support/temp_folder.h"

namespace plenquor {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::u16string>;

// One splitting case, named for SCOPED_TRACE, with the input lines and the cards expected back
// with CR LF line ends.
struct SplitCase {
    const char* name;
    Lines lines;
    Lines cards;
    // True only when the final card reaches the last line without an END:VCARD line.
    bool lastCardUnterminated = false;
    // One-based numbers of the BEGIN lines that closed a card still open. In "a card without END"
    // the second BEGIN is the third line, so the list is {3}.
    std::vector<std::size_t> cardsEndedByBegin = {};
};

// Opening and closing match the line's start in any letter case, so "BEGIN:VCARDS" opens a card. A
// leading blank opens nothing, and an END outside a card is dropped.
TEST(SplitVCards, TakesEachCardOverLineForLine) {
    const SplitCase cases[] = {
        {"two cards, text around them ignored",
         {u"intro", u"BEGIN:VCARD", u"FN:A", u"END:VCARD", u"", u"BEGIN:VCARD", u"FN:B", u"END:VCARD", u"outro"},
         {u"BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n", u"BEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n"}},
        {"blank, folded and encoded lines inside stay",
         {u"BEGIN:VCARD", u"", u"NOTE:long", u" continued", u"N;ENCODING=QUOTED-PRINTABLE:=C3=A9", u"END:VCARD"},
         {u"BEGIN:VCARD\r\n\r\nNOTE:long\r\n continued\r\nN;ENCODING=QUOTED-PRINTABLE:=C3=A9\r\nEND:VCARD\r\n"}},
        {"begin directly followed by end", {u"BEGIN:VCARD", u"END:VCARD"}, {u"BEGIN:VCARD\r\nEND:VCARD\r\n"}},
        {"any letter case opens and closes", {u"begin:vcard", u"FN:A", u"End:vCard"},
         {u"begin:vcard\r\nFN:A\r\nEnd:vCard\r\n"}},
        {"a space before BEGIN opens nothing", {u" BEGIN:VCARD", u"FN:A", u"END:VCARD"}, {}},
        {"longer lines count as opening and closing", {u"BEGIN:VCARDS", u"END:VCARD!"}, {u"BEGIN:VCARDS\r\nEND:VCARD!\r\n"}},
        {"stray and doubled END add nothing",
         {u"END:VCARD", u"BEGIN:VCARD", u"FN:A", u"END:VCARD", u"END:VCARD"},
         {u"BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n"}},
        {"a card cut off at the end is kept and marked",
         {u"BEGIN:VCARD", u"FN:A", u"END:VCARD", u"BEGIN:VCARD", u"FN:B"},
         {u"BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n", u"BEGIN:VCARD\r\nFN:B\r\n"},
         true},
        {"a card without END ends where the next begins",
         {u"BEGIN:VCARD", u"FN:A", u"BEGIN:VCARD", u"FN:B", u"END:VCARD"},
         {u"BEGIN:VCARD\r\nFN:A\r\n", u"BEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n"},
         false,
         {3}},
        {"a BEGIN in any letter case ends an open card too",
         {u"BEGIN:VCARD", u"FN:A", u"begin:vcard", u"FN:B", u"Begin:VCard", u"FN:C"},
         {u"BEGIN:VCARD\r\nFN:A\r\n", u"begin:vcard\r\nFN:B\r\n", u"Begin:VCard\r\nFN:C\r\n"},
         true,
         {3, 5}},
        {"no lines", {}, {}},
    };
    for (const SplitCase& c : cases) {
        // Each failure reports the name of its case, because all cases run inside one test.
        SCOPED_TRACE(c.name);
        // All three results are compared, so a case with no cards and no warnings must come back
        // empty in every field.
        const TVCardSplit split = SplitVCards(c.lines);
        EXPECT_EQ(split.cards, c.cards);
        EXPECT_EQ(split.lastCardUnterminated, c.lastCardUnterminated);
        EXPECT_EQ(split.cardsEndedByBegin, c.cardsEndedByBegin);
    }
}

// Raw file bytes, which may hold NULs, paired with the cards expected from them.
struct FileCase {
    const char* name;
    std::string bytes;
    Lines cards;
};

// With no encoding given, a UTF-16 byte-order mark is recognised, any other bytes are read as ANSI
// text, and a lone LF becomes CR LF. Text without a BEGIN line yields no cards.
TEST(VcardVcfEkle, ReadsFilesInTheAutomaticMode) {
    const FileCase cases[] = {
        {"lone LF becomes CR LF", "BEGIN:VCARD\nFN:A\nEND:VCARD\n", {u"BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n"}},
        {"UTF-16 with byte-order mark", "\xFF\xFE" "B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0\r\0\n\0"
                                        "E\0N\0D\0:\0V\0C\0A\0R\0D\0"s,
         {u"BEGIN:VCARD\r\nEND:VCARD\r\n"}},
        {"ANSI accented letters", "BEGIN:VCARD\r\nFN:Jos\xE9\r\nEND:VCARD", {u"BEGIN:VCARD\r\nFN:José\r\nEND:VCARD\r\n"}},
        {"no card", "just text\r\n", {}},
    };
    // One folder serves all cases. Each case writes its own bytes to cards.vcf, and Write hands
    // back that file's path.
    const testing::TempFolder folder;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VcardVcfEkle(folder.Write("cards.vcf", c.bytes)), c.cards);
    }
}

// With kUnicode asked for, UTF-16 bytes without a byte-order mark are decoded, and their LF-only
// line ends still come back as CR LF.
TEST(ReadVCardFile, ReadsInTheEncodingAsked) {
    const testing::TempFolder folder;
    // The s suffix makes a std::string of the full literal length; a plain char literal would stop
    // at the first embedded NUL.
    const auto file = folder.Write("cards.vcf", "B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0\n\0"
                                                "N\0:\0\xE9\0\n\0E\0N\0D\0:\0V\0C\0A\0R\0D\0"s);
    EXPECT_EQ(ReadVCardFile(file, TTextEncoding::kUnicode).cards, Lines{u"BEGIN:VCARD\r\nN:\u00E9\r\nEND:VCARD\r\n"});
}

TEST(VcardVcfEkle, MissingFileIsAFileError) {
    const testing::TempFolder folder;
    // A file that cannot be opened throws FileError rather than returning no cards.
    EXPECT_THROW(VcardVcfEkle(folder.path() / "missing.vcf"), FileError);
}

// The warning gives the count with singular or plural wording, quotes the file name and lists at
// most five line numbers. With six lines it shows the first five and then "...".
TEST(CardsEndedByBeginWarning, NamesTheFileAndTheFirstFewLines) {
    const struct {
        const char* reason;
        std::vector<std::size_t> lines;
        const char* warning;
    } cases[] = {
        {"one card", {7},
         "1 vCard of \"a.vcf\" has no END:VCARD line; it ends where the next BEGIN:VCARD begins (line 7)."},
        {"several cards", {3, 9},
         "2 vCards of \"a.vcf\" have no END:VCARD line; each ends where the next BEGIN:VCARD begins (line 3, 9)."},
        {"many cards: five lines shown", {1, 2, 3, 4, 5, 6},
         "6 vCards of \"a.vcf\" have no END:VCARD line; each ends where the next BEGIN:VCARD begins "
         "(line 1, 2, 3, 4, 5, ...)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(CardsEndedByBeginWarning("a.vcf", c.lines), c.warning);
    }
}

} // namespace
} // namespace plenquor
