/*
 * Tests TSettingsIni, the in-memory document of an INI file. Parse decodes bytes into sections,
 * entries and kept lines, the Read methods look values up without changing the document, and the
 * Write methods change or append entries. ToBytes renders the document in one fixed form: the byte
 * order mark, CR LF line ends and an empty line after each section. ParseIniInteger, tested first,
 * reads the integer forms a value may take.
 */
#include "app/settings_ini.h"

#include "core/errors.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

// ToBytes starts every text it writes with kBom, even for an empty document.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

TSettingsIni ParseText(std::string_view bytes) { return TSettingsIni::Parse("settings.ini", bytes); }

// Decimal and hexadecimal with "$" or "0x" in either case are read, with an optional sign before
// any prefix and blanks around the whole. Decimal beyond the 32-bit range is refused, while up to
// eight hex digits wrap into it, so "$FFFFFFFF" gives -1 and "$100000000" is refused. Only ASCII
// digits count.
TEST(ParseIniInteger, ReadsDecimalAndHexadecimalAndRejectsTheRest) {
    struct Case { const char* name; std::u16string_view text; std::optional<std::int32_t> expected; };
    const Case cases[] = {
        {"decimal", u"255", 255},
        {"dollar hex upper", u"$FF", 255},
        {"dollar hex lower", u"$ff", 255},
        {"0x lower", u"0xff", 255},
        {"0X upper", u"0XFF", 255},
        {"negative", u"-5", -5},
        {"plus sign", u"+7", 7},
        {"leading zeros", u"007", 7},
        {"blanks around", u"  42 ", 42},
        {"largest", u"2147483647", 2147483647},
        {"smallest", u"-2147483648", INT32_MIN},
        {"hex 32 bits wraps", u"$FFFFFFFF", -1},
        {"negative hex", u"-$10", -16},
        {"colour blue", u"16711680", 16711680},
        {"letters", u"abc", std::nullopt},
        {"empty", u"", std::nullopt},
        {"sign only", u"-", std::nullopt},
        {"dollar only", u"$", std::nullopt},
        {"0x only", u"0x", std::nullopt},
        {"trailing letters", u"12abc", std::nullopt},
        {"inner blank", u"1 2", std::nullopt},
        {"decimal overflow", u"2147483648", std::nullopt},
        {"negative overflow", u"-2147483649", std::nullopt},
        {"hex overflow", u"$100000000", std::nullopt},
        {"long digits", u"99999999999999999999999", std::nullopt},
        {"bad hex digit", u"0x1G", std::nullopt},
        {"sign after prefix", u"0x-5", std::nullopt},
        {"fullwidth digit", u"\uFF11", std::nullopt},
        {"decimal point", u"1.5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseIniInteger(c.text), c.expected);
    }
}

TEST(SettingsIni, ReadIntegerGivesTheDefaultForMissingOrNonNumbers) {
    const auto ini = ParseText("[Settings]\r\nColor=$FF\r\nPPS=0xff\r\nWidth=abc\r\nHeight=\r\n");
    // "$FF" and "0xff" both read as 255. Text that is no number and an empty value both give the
    // default, as do a missing key and a missing section.
    EXPECT_EQ(ini.ReadInteger(u"Settings", u"Color", 0), 255);
    EXPECT_EQ(ini.ReadInteger(u"Settings", u"PPS", 10), 255);
    EXPECT_EQ(ini.ReadInteger(u"Settings", u"Width", 1000), 1000);
    EXPECT_EQ(ini.ReadInteger(u"Settings", u"Height", 1000), 1000);
    EXPECT_EQ(ini.ReadInteger(u"Settings", u"LogoRatio", 30), 30);
    EXPECT_EQ(ini.ReadInteger(u"Other", u"Color", 7), 7);
}

TEST(SettingsIni, ReadingNeverWritesTheDefaultBack) {
    const auto ini = ParseText("[Settings]\r\nWidth=abc\r\n");
    // The rendered bytes are compared before and after the reads, so an entry added by any read
    // would show up.
    const std::string before = ini.ToBytes();
    ini.ReadInteger(u"Settings", u"Width", 1000);
    ini.ReadString(u"Settings", u"Missing", u"x");
    ini.ReadString(u"Nowhere", u"Missing", u"x");
    EXPECT_EQ(ini.ToBytes(), before);
}

TEST(SettingsIni, EmptyValueIsReadAsEmptyNotAsDefault) {
    const auto ini = ParseText("[Settings]\r\nOutputFilename=\r\n");
    // A key with an empty value counts as present, so its empty text wins over the default.
    EXPECT_EQ(ini.ReadString(u"Settings", u"OutputFilename", u"dflt"), u"");
    EXPECT_EQ(ini.ReadString(u"Settings", u"Other", u"dflt"), u"dflt");
}

TEST(SettingsIni, NamesMatchWithoutRegardToCase) {
    // Case is ignored for non-ASCII letters as well, as the section and key with umlauts show.
    auto ini = ParseText("[SETTINGS]\r\nlogoratio=20\r\n[Ümlaut]\r\nÄpfel=1\r\n");
    EXPECT_EQ(ini.ReadInteger(u"Settings", u"LogoRatio", 30), 20);
    EXPECT_EQ(ini.ReadInteger(u"settings", u"LOGORATIO", 30), 20);
    EXPECT_EQ(ini.ReadInteger(u"ümlaut", u"äPFEL", 0), 1);
    // A write finds the same line; the key takes the writer's spelling, the
    // section keeps the file's.
    ini.WriteInteger(u"Settings", u"LogoRatio", 25);
    // The changed entry stays in its place, and each section, the untouched one too, gains its
    // trailing empty line.
    EXPECT_EQ(ini.ToBytes(),
              std::string(kBom) + "[SETTINGS]\r\nLogoRatio=25\r\n\r\n[Ümlaut]\r\nÄpfel=1\r\n\r\n");
}

TEST(SettingsIni, WritesBomCrLfAndAnEmptyLineAfterEachSection) {
    TSettingsIni ini("settings.ini");
    // On an empty document the sections appear in the order of their first write and keys in write
    // order. The non-ASCII text is stored in UTF-8.
    ini.WriteInteger(u"Settings", u"Width", 640);
    ini.WriteString(u"Settings", u"OutputFilename", u"Café <number>");
    ini.WriteInteger(u"Other", u"X", -3);
    EXPECT_EQ(ini.ToBytes(), std::string(kBom) +
                                 "[Settings]\r\nWidth=640\r\nOutputFilename=Caf\xC3\xA9 <number>\r\n\r\n"
                                 "[Other]\r\nX=-3\r\n\r\n");
}

TEST(SettingsIni, EmptyDocumentIsJustTheByteOrderMark) {
    EXPECT_EQ(TSettingsIni("settings.ini").ToBytes(), kBom);
}

TEST(SettingsIni, UnknownSectionsAndKeysSurviveARewriteInOrder) {
    // Spaces around "=" and around the value are trimmed, so "B = two words " becomes "B=two
    // words". Only the first "=" splits key from value, and an empty value stays empty.
    auto ini = ParseText("[Other]\r\nA=1\r\nB = two words \r\n\r\n"
                         "[Settings]\r\nZ=9\r\nWidth=5\r\nFoo=bar=baz\r\n\r\n"
                         "[Last]\r\nq=\r\n");
    // Writing an existing key changes its line in place. A new key goes to the end of its section,
    // and a new section to the end of the document.
    ini.WriteInteger(u"Settings", u"Width", 7);
    ini.WriteInteger(u"Settings", u"Height", 3);
    ini.WriteString(u"New", u"k", u"v");
    EXPECT_EQ(ini.ToBytes(), std::string(kBom) +
                                 "[Other]\r\nA=1\r\nB=two words\r\n\r\n"
                                 "[Settings]\r\nZ=9\r\nWidth=7\r\nFoo=bar=baz\r\nHeight=3\r\n\r\n"
                                 "[Last]\r\nq=\r\n\r\n"
                                 "[New]\r\nk=v\r\n\r\n");
}

TEST(SettingsIni, ReadsEveryLineEndAndAnOptionalByteOrderMark) {
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"CR LF with BOM", std::string(kBom) + "[S]\r\na=1\r\nb=2\r\n"},
        {"LF without BOM", "[S]\na=1\nb=2\n"},
        {"CR only", "[S]\ra=1\rb=2"},
        {"mixed, no final break", "[S]\r\na=1\rb=2"},
        {"blank lines and indentation", "\n\n  [S]  \n\t a = 1\n\n b=2 \n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ini = ParseText(c.bytes);
        EXPECT_EQ(ini.ReadString(u"S", u"a", u"?"), u"1");
        EXPECT_EQ(ini.ReadString(u"S", u"b", u"?"), u"2");
        // Whatever the line ends, blank lines or indentation read, ToBytes gives the same CR LF
        // text with the mark, so any rewrite brings the file to this one form.
        EXPECT_EQ(ini.ToBytes(), std::string(kBom) + "[S]\r\na=1\r\nb=2\r\n\r\n");
    }
}

TEST(SettingsIni, KeepsLinesThatAreNotEntries) {
    // Comments, lines without "=" and lines before the first section are the
    // user's and are written back; only blank lines are dropped.
    const auto ini = ParseText("; made by hand\r\n[S]\r\n; note\r\nplain line\r\n[broken\r\na=1\r\n");
    EXPECT_EQ(ini.ReadString(u"S", u"a", u"?"), u"1");
    // A comment line is no entry, so a lookup under its text finds nothing.
    EXPECT_EQ(ini.ReadString(u"S", u"; note", u"?"), u"?");
    EXPECT_EQ(ini.ToBytes(), std::string(kBom) +
                                 "; made by hand\r\n[S]\r\n; note\r\nplain line\r\n[broken\r\na=1\r\n\r\n");
}

TEST(SettingsIni, DuplicateSectionsMergeAndTheFirstKeyWins) {
    // A second header for the same section, in any case, merges into the first: its entries move
    // after the first's and its header is dropped. Reads and writes of a key found twice use the
    // first one.
    auto ini = ParseText("[S]\r\na=1\r\n[T]\r\nx=0\r\n[s]\r\na=2\r\nb=3\r\n");
    EXPECT_EQ(ini.ReadString(u"S", u"a", u"?"), u"1");
    EXPECT_EQ(ini.ReadString(u"S", u"b", u"?"), u"3");
    ini.WriteString(u"S", u"a", u"9");
    EXPECT_EQ(ini.ToBytes(), std::string(kBom) + "[S]\r\na=9\r\na=2\r\nb=3\r\n\r\n[T]\r\nx=0\r\n\r\n");
}

TEST(SettingsIni, LineBreaksInWrittenTextsCannotForgeEntries) {
    TSettingsIni ini("settings.ini");
    ini.WriteString(u"Settings", u"OutputFilename", u"a\r\nColor=255\rb\nc");
    // Each CR and each LF becomes one space, so "\r\n" turns into two spaces and no written line
    // can start a new entry.
    EXPECT_EQ(ini.ReadString(u"Settings", u"OutputFilename", u""), u"a  Color=255 b c");
    const auto again = ParseText(ini.ToBytes());
    EXPECT_EQ(again.ReadString(u"Settings", u"OutputFilename", u""), u"a  Color=255 b c");
    // After a round trip through the bytes the forged Color entry does not exist, so its default 0
    // is read.
    EXPECT_EQ(again.ReadInteger(u"Settings", u"Color", 0), 0);
}

TEST(SettingsIni, InvalidUtf8IsADecodingErrorNamingTheFile) {
    try {
        // The value holds bytes that are not valid UTF-8. Parse throws DecodingError, whose
        // message holds the full path given.
        TSettingsIni::Parse("/some/where/settings.ini", "[S]\r\na=\xC3\x28\r\n");
        FAIL() << "no error";
    } catch (const DecodingError& e) {
        EXPECT_NE(std::string(e.what()).find("/some/where/settings.ini"), std::string::npos) << e.what();
    }
}

TEST(SettingsIni, WriteIntegerStoresDecimal) {
    TSettingsIni ini("settings.ini");
    // Values are written in decimal only, so a colour given as a hex literal reads back as
    // "16711680", and INT32_MIN comes back unchanged.
    ini.WriteInteger(u"S", u"min", INT32_MIN);
    ini.WriteInteger(u"S", u"color", 0x00FF0000);
    EXPECT_EQ(ini.ReadString(u"S", u"min", u""), u"-2147483648");
    EXPECT_EQ(ini.ReadString(u"S", u"color", u""), u"16711680");
    EXPECT_EQ(ini.ReadInteger(u"S", u"min", 0), INT32_MIN);
}

} // namespace
} // namespace plenquor
