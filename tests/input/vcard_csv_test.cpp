/*
 * Tests the contact CSV path: StripQuotes, ReadCsvFields splitting a line into the fixed
 * TVCardFields columns, and VcardCsvEkle turning each CSV record of a file into a VCardPayload
 * string. It also tests the writers, WriteVCardCsv and CsvLineFromFields. The round-trip tests
 * write with WriteVCardCsv and read back with VcardCsvEkle or ReadCsvFields, then compare against
 * the same fields. The write tests check that the target keeps its permissions, that no extra
 * folder entry is left behind, that failures are FileErrors carrying the path, and that a failed
 * write leaves the former content intact.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_csv_writer.h"
#include "input/vcard_payload.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace plenquor {
namespace {

using Lines = std::vector<std::u16string>;

// Fills the first columns with the values given and leaves the rest empty. No more values can be
// given than TVCardFields has columns.
TVCardFields Fields(std::initializer_list<std::u16string> leading) {
    TVCardFields fields;
    std::copy(leading.begin(), leading.end(), fields.begin());
    return fields;
}

// One outer pair is removed, and only when the field begins with the opening quote and ends with
// the closing one. Straight quotes are tried before typographic ones: "“Doe”" loses both pairs,
// but “"Doe"” keeps its straight pair. A lone quote stays, while two quotes leave an empty field.
TEST(StripQuotes, RemovesOnePairOfEachKind) {
    const struct {
        const char* name;
        std::u16string field;
        std::u16string stripped;
    } cases[] = {
        {"straight quotes", u"\"Doe\"", u"Doe"},
        {"typographic quotes", u"\u201CDoe\u201D", u"Doe"},
        {"typographic inside straight", u"\"\u201CDoe\u201D\"", u"Doe"},
        {"straight inside typographic stay", u"\u201C\"Doe\"\u201D", u"\"Doe\""},
        {"one quote character", u"\"", u"\""},
        {"two quotes make an empty field", u"\"\"", u""},
        {"only one pair", u"\"\"Doe\"\"", u"\"Doe\""},
        {"space before the opening quote", u" \"Doe\"", u" \"Doe\""},
        {"opening quote only", u"\"Doe", u"\"Doe"},
        {"typographic quotes the wrong way round", u"\u201DDoe\u201C", u"\u201DDoe\u201C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripQuotes(c.field), c.stripped);
    }
}

// A field counts as quoted only when it starts with a straight quote and its closing quote is
// followed by a comma or the line's end; otherwise the line splits at every comma as plain text.
// Inside quotes, CR LF becomes LF and doubled quotes become one. Columns beyond fourteen are
// dropped, and missing ones stay empty.
TEST(ReadCsvFields, SplitsAtEveryCommaIntoFourteenColumns) {
    const struct {
        const char* name;
        std::u16string line;
        TVCardFields fields;
    } cases[] = {
        {"two fields", u"John,Doe", Fields({u"John", u"Doe"})},
        {"empty line", u"", TVCardFields{}},
        {"empty fields between separators", u",Doe,,555", Fields({u"", u"Doe", u"", u"555"})},
        {"separator at the end", u"John,", Fields({u"John"})},
        {"a quoted field keeps its separator", u"\"Doe, Inc\",x", Fields({u"Doe, Inc", u"x"})},
        {"a quoted field keeps its line break", u"\"Flat 3\r\n12 High St\",Leeds",
         Fields({u"Flat 3\n12 High St", u"Leeds"})},
        {"doubled quotes in a quoted field are one", u"\"say \"\"hi\"\"\",x", Fields({u"say \"hi\"", u"x"})},
        {"typographic quotes inside straight ones both go", u"\"\u201CDoe\u201D\"", Fields({u"Doe"})},
        {"quotes are stripped per field", u"\"John\",\u201CDoe\u201D", Fields({u"John", u"Doe"})},
        {"a quote never closed reads as before", u"\"Doe, Inc,x", Fields({u"\"Doe", u" Inc", u"x"})},
        {"text after the closing quote reads as before", u"\"Doe\"x,y", Fields({u"\"Doe\"x", u"y"})},
        {"doubled quotes inside a plain field stay", u"a\"\"b", Fields({u"a\"\"b"})},
        {"spaces are kept", u" John , Doe ", Fields({u" John ", u" Doe "})},
        {"twenty fields: the last six are dropped",
         u"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19",
         TVCardFields{u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadCsvFields(c.line), c.fields);
    }
}

// The header row is not skipped and becomes a card. "\n\r" is two breaks, so an empty record
// appears and gives an empty card. A quoted field holding CR LF spans two lines but stays one
// record, so the file yields 5 cards.
TEST(VcardCsvEkle, GivesOneCardPerRecordWithCrLfBreaks) {
    const testing::TempFolder folder;
    const Lines cards = VcardCsvEkle(
        folder.Write("contacts.csv", "First Name,Last Name\r\nJohn,Doe\n\r\"Ann\r\nMarie\",\"O,Neil\"\nBob"));
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0], VCardPayload(Fields({u"First Name", u"Last Name"})));
    // Shows the layout: N holds last;first, FN holds first then last, lines are joined by CR LF,
    // and there is no break after END:VCARD.
    EXPECT_EQ(cards[1],
              u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;John\r\nFN:John Doe\r\nORG:\r\nTITLE:\r\nADR:;;;;;;\r\n"
              u"TEL;WORK;VOICE:\r\nTEL;CELL:\r\nTEL;FAX:\r\nEMAIL;WORK;INTERNET:\r\nURL:\r\nEND:VCARD");
    EXPECT_EQ(cards[2], VCardPayload(TVCardFields{}));
    EXPECT_EQ(cards[3], VCardPayload(Fields({u"Ann\nMarie", u"O,Neil"})));
    EXPECT_EQ(cards[4], VCardPayload(Fields({u"Bob"})));
}

// After a UTF-8 mark, the invalid byte becomes U+FFFD and the file is not read as ANSI.
TEST(VcardCsvEkle, ABadByteAfterAUtf8MarkSpoilsOnlyItsOwnCharacter) {
    const testing::TempFolder folder;
    const Lines cards = VcardCsvEkle(folder.Write("marked.csv", "\xEF\xBB\xBF" "J\xFCrgen,Doe"));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0], VCardPayload(Fields({u"J\uFFFDrgen", u"Doe"})));
}

TEST(VcardCsvEkle, MissingFileIsAFileError) {
    const testing::TempFolder folder;
    EXPECT_THROW(VcardCsvEkle(folder.path() / "missing.csv"), FileError);
}

// Holds one value for each of the fourteen columns, with a non-ASCII first name so that the
// writer's UTF-8 output can be checked.
const TVCardFields kContact{u"Jürgen", u"Doe", u"+49 1", u"+49 2", u"+49 3", u"j@example.org",
                           u"https://example.org", u"Acme", u"Boss", u"Main St 1", u"Berlin",
                           u"BE", u"Germany", u"10115"};

// The older content is longer than the new line and has its own permissions. The checks show that
// the file is fully replaced, that its permissions survive, and that the folder still holds one
// entry, so nothing is left beside it.
TEST(WriteVCardCsv, ReplacesTheFileWithOneUtf8LineWithCrLfAndNoMark) {
    const testing::TempFolder folder;
    const std::filesystem::path file = folder.Write("out.csv", "an older and much longer content\r\n\r\n\r\n");
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                             std::filesystem::perms::group_read;
    std::filesystem::permissions(file, permissions);
    WriteVCardCsv(file, kContact);
    EXPECT_EQ(std::filesystem::status(file).permissions(), permissions);
    EXPECT_EQ(folder.Read("out.csv"),
              "J\xC3\xBCrgen,Doe,+49 1,+49 2,+49 3,j@example.org,https://example.org,Acme,Boss,"
              "Main St 1,Berlin,BE,Germany,10115\r\n");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

// Writing then reading must give the same card that VCardPayload builds from the fields directly.
TEST(WriteVCardCsv, ReadsBackAsTheComposersCard) {
    const testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "contact.csv";
    WriteVCardCsv(file, kContact);
    EXPECT_EQ(VcardCsvEkle(file), Lines{VCardPayload(kContact)});
}

// Every column holds a comma, straight quotes, a semicolon and CR LF, plus a letter for its
// column. Column 13, the zip, gets 'A' + 13 = 'N'.
TEST(WriteVCardCsv, EveryFieldSurvivesTheRoundTrip) {
    const testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "contact.csv";
    TVCardFields fields;
    for (std::size_t column = 0; column < fields.size(); ++column) {
        fields[column] = u"a, \"b\" ; c\r\nd " + std::u16string(1, char16_t(u'A' + column));
    }
    fields[TVCardColumn::kTitle] = u"\u201CThe Boss\u201D";      // what StripQuotes would shorten
    fields[TVCardColumn::kCountry] = u"\"\u201CQuoted\u201D\"";  // both kinds
    WriteVCardCsv(file, fields);
    EXPECT_EQ(VcardCsvEkle(file), Lines{VCardPayload(fields)});
    // Reading the writer's line directly shows the title and country come back unchanged, so the
    // quoting guards their own quotes from StripQuotes.
    const TVCardFields read = ReadCsvFields(CsvLineFromFields(fields));
    EXPECT_EQ(read[TVCardColumn::kTitle], fields[TVCardColumn::kTitle]);
    EXPECT_EQ(read[TVCardColumn::kCountry], fields[TVCardColumn::kCountry]);
    // Inside a quoted field CR LF comes back as LF, so the zip reads "…c\nd N".
    EXPECT_EQ(read[TVCardColumn::kZip], u"a, \"b\" ; c\nd N");
}

// Only fields holding a comma or a quote are wrapped, and their inner quotes are doubled. So
// "Boss" in quotes is written as """Boss""", and "Acme, Inc" is written as "Acme, Inc" in quotes.
TEST(WriteVCardCsv, QuotesOnlyTheFieldsThatNeedIt) {
    TVCardFields fields = kContact;
    fields[TVCardColumn::kCompany] = u"Acme, Inc";
    fields[TVCardColumn::kTitle] = u"\"Boss\"";
    EXPECT_EQ(CsvLineFromFields(fields),
              u"Jürgen,Doe,+49 1,+49 2,+49 3,j@example.org,https://example.org,\"Acme, Inc\",\"\"\"Boss\"\"\","
              u"Main St 1,Berlin,BE,Germany,10115");
}

// Neither target can be written: one has no parent folder, and the other is a folder. Each must
// raise a FileError naming the path. Afterwards the only entry in the folder is "taken.csv".
TEST(WriteVCardCsv, ReportsATargetItCannotWriteAndLeavesNoTemporaryFile) {
    const testing::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "taken.csv");
    const std::filesystem::path cases[] = {folder.path() / "no such folder" / "out.csv",
                                           folder.path() / "taken.csv"};
    for (const std::filesystem::path& file : cases) {
        SCOPED_TRACE(file.string());
        try {
            WriteVCardCsv(file, kContact);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), file);
            EXPECT_NE(std::string(error.what()).find("Cannot write the file \"" + file.string() + "\""),
                      std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(folder.EntryCount(), 1u);
}

// The block keeps `limit` alive only around the write, which is longer than 8 even in bytes. After
// the failure, the former content must be readable unchanged, with no second entry beside it.
TEST(WriteVCardCsv, AFailedWriteLeavesTheFormerFileWhole) {
    const testing::TempFolder folder;
    const std::string former = "Ann,Former\r\n";
    const std::filesystem::path file = folder.Write("out.csv", former);
    {
        const testing::FileSizeLimit limit(8);
        EXPECT_THROW(WriteVCardCsv(file, kContact), FileError);
    }
    EXPECT_EQ(folder.Read("out.csv"), former);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

} // namespace
} // namespace plenquor
