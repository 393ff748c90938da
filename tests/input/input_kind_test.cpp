/*
 * Tests that InputKindFor picks an input kind from a file name's extension, ignoring case, and
 * that ReadInputItems reads a file's bytes with the reader of each kind. They check the items
 * returned, the warnings each reader adds, and the errors thrown for a missing file or for the
 * table kind.
 */
#include "input/input_kind.h"

#include "core/errors.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

using Lines = std::vector<std::u16string>;
using namespace std::string_literals;

// The extension must be the whole last suffix after a dot that has a name before it, so "vcf",
// ".csv" and "cards.vcf.txt" all fall back to text.
TEST(InputKindFor, ChoosesTheKindByExtension) {
    struct TCase {
        const char* file;
        TInputKind kind;
    };
    const TCase cases[] = {
        {"cards.vcf", TInputKind::kVCardFile}, {"CARDS.VCF", TInputKind::kVCardFile},
        {"table.csv", TInputKind::kVCardCsv},  {"table.Csv", TInputKind::kVCardCsv},
        {"list.txt", TInputKind::kText},       {"list", TInputKind::kText},
        {"vcf", TInputKind::kText},            {"cards.vcf.txt", TInputKind::kText},
        {".csv", TInputKind::kText},  // a hidden file without an extension
        {"rows.tsv", TInputKind::kText},  // a table is chosen by its column, never by name
    };
    // Streaming the file name after the expectation names the case that failed.
    for (const TCase& c : cases) EXPECT_EQ(InputKindFor(c.file), c.kind) << c.file;
}

TEST(ReadInputItems, ReadsEachKindWithItsReader) {
    const struct {
        TInputKind kind;
        std::string bytes;
        Lines items;
        std::size_t warnings;
    } cases[] = {
        {TInputKind::kText, "a\r\n\r\nb\n", {u"a", u"b"}, 0},
        // The same bytes as vCards give the cards, and the one left open is said.
        {TInputKind::kVCardFile, "x\nBEGIN:VCARD\nN:Doe\nEND:VCARD\nBEGIN:VCARD\nN:Roe\n",
         {u"BEGIN:VCARD\r\nN:Doe\r\nEND:VCARD\r\n", u"BEGIN:VCARD\r\nN:Roe\r\n"}, 1},
    };
    // In the text case, CR LF and LF both end a line and the blank line gives no item. In the
    // vCard case, the stray "x" before the first BEGIN is no card, each card's lines come back
    // ending in CR LF, and the last card, which has no END, is still an item and adds one warning.
    const testing::TempFolder folder;
    for (const auto& c : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(ReadInputItems(folder.Write("input", c.bytes), c.kind, TTextEncoding::kUtf8, warnings), c.items);
        EXPECT_EQ(warnings.size(), c.warnings);
    }
    // A CSV row "John,Doe" becomes a card whose N line puts the second cell first, as "Doe;John".
    // This call passes no warnings vector.
    const Lines cards = ReadInputItems(folder.Write("people.csv", "John,Doe\r\n"), TInputKind::kVCardCsv,
                                       TTextEncoding::kAutomatic);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NE(cards[0].find(u"\r\nN:Doe;John\r\n"), std::u16string::npos);
}

TEST(ReadInputItems, AMissingFileOrATableIsAnError) {
    const testing::TempFolder folder;
    for (const TInputKind kind : {TInputKind::kText, TInputKind::kVCardFile, TInputKind::kVCardCsv}) {
        // Each kind that reads a file throws FileError for a path that does not exist.
        EXPECT_THROW(ReadInputItems(folder.path() / "missing", kind, TTextEncoding::kAutomatic), FileError);
    }
    // The table kind is refused with Error even though the file exists.
    EXPECT_THROW(ReadInputItems(folder.Write("t.csv", "a\n"), TInputKind::kTable, TTextEncoding::kAutomatic), Error);
}

} // namespace
} // namespace plenquor
