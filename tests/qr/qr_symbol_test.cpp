#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/errors.h"
#include "qr/qr_symbol.h"
#include "tests/support/zbar_reader.h"

namespace plenquor {
namespace {

using testing::DecodeQrBytes;
using testing::RenderModules;

// The full grid as text rows, quiet zone included.
std::vector<std::string> Picture(const TQRSymbol& s) {
    std::vector<std::string> rows;
    for (int r = 0; r < s.Rows(); ++r) {
        std::string row;
        for (int c = 0; c < s.Columns(); ++c) row += s.IsBlack(r, c) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// What zbar reads from the object's full grid, drawn with a further light
// margin of four modules so a quiet zone of 0 still scans.
std::vector<std::string> Decode(const TQRSymbol& s) {
    T2DBooleanArray columns(s.Columns(), std::vector<bool>(s.Rows(), false));
    for (int c = 0; c < s.Columns(); ++c)
        for (int r = 0; r < s.Rows(); ++r) columns[c][r] = s.IsBlack(r, c);
    return DecodeQrBytes(RenderModules(columns, 4, 4));
}

// The patterns every symbol of this side carries, read at an offset of
// `at` modules from the top left: the three finder patterns (a dark ring,
// a light ring, a dark 3 x 3 centre) with their light separators, the two
// timing patterns and the dark module beside the bottom-left finder.
void ExpectFunctionPatterns(const TQRSymbol& s, int at, int side) {
    auto finderCell = [](int dx, int dy) {
        const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
        return ring == 3 || ring <= 1;
    };
    const int origins[3][2] = {{0, 0}, {side - 7, 0}, {0, side - 7}};  // (column, row)
    for (const auto& o : origins) {
        SCOPED_TRACE(::testing::Message() << "finder at column " << o[0] << ", row " << o[1]);
        for (int dy = 0; dy < 7; ++dy)
            for (int dx = 0; dx < 7; ++dx)
                EXPECT_EQ(s.IsBlack(at + o[1] + dy, at + o[0] + dx), finderCell(dx, dy)) << dx << "," << dy;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(s.IsBlack(at + 7, at + i));             // separators of the top-left finder
        EXPECT_FALSE(s.IsBlack(at + i, at + 7));
        EXPECT_FALSE(s.IsBlack(at + 7, at + side - 1 - i));  // top-right
        EXPECT_FALSE(s.IsBlack(at + i, at + side - 8));
        EXPECT_FALSE(s.IsBlack(at + side - 8, at + i));      // bottom-left
        EXPECT_FALSE(s.IsBlack(at + side - 1 - i, at + 7));
    }
    for (int i = 8; i < side - 8; ++i) {
        EXPECT_EQ(s.IsBlack(at + 6, at + i), i % 2 == 0) << "timing row, column " << i;
        EXPECT_EQ(s.IsBlack(at + i, at + 6), i % 2 == 0) << "timing column, row " << i;
    }
    EXPECT_TRUE(s.IsBlack(at + side - 8, at + 8));  // the dark module
}

TEST(QRSymbol, NewObjectHasNoGrid) {
    TQRSymbol s;
    EXPECT_EQ(s.Rows(), 0);
    EXPECT_EQ(s.Columns(), 0);
    EXPECT_EQ(s.QuietZone(), 4);
    EXPECT_EQ(s.Encoding(), qrAuto);
    EXPECT_EQ(s.ECLevel(), TQRECLevel::L);
    for (int i : {-5, -1, 0, 1, 50}) EXPECT_FALSE(s.IsBlack(i, i));
}

TEST(QRSymbol, WritingTheSameDataDoesNotEncode) {
    TQRSymbol s;
    s.SetData(u"");
    EXPECT_EQ(s.Rows(), 0);
    s.SetQuietZone(0);  // now an encoding runs: the empty text as EF BB BF
    EXPECT_EQ(s.Rows(), 21);
    EXPECT_EQ(Decode(s), std::vector<std::string>{"\xEF\xBB\xBF"});
}

TEST(QRSymbol, QuietZoneSurroundsTheSymbol) {
    TQRSymbol plain;
    plain.SetData(u"1234567");
    plain.SetQuietZone(0);
    ASSERT_EQ(plain.Rows(), 21);  // seven digits fit version 1
    const auto symbol = Picture(plain);

    for (int zone : {0, 1, 2, 4, 9}) {
        SCOPED_TRACE(zone);
        TQRSymbol s;
        s.SetData(u"1234567");
        s.SetQuietZone(zone);
        ASSERT_EQ(s.Rows(), 21 + 2 * zone);
        EXPECT_EQ(s.Columns(), s.Rows());
        const auto picture = Picture(s);
        for (int r = 0; r < s.Rows(); ++r)
            for (int c = 0; c < s.Columns(); ++c) {
                const bool inside = r >= zone && c >= zone && r < zone + 21 && c < zone + 21;
                const char expected = inside ? symbol[r - zone][c - zone] : '.';
                ASSERT_EQ(picture[r][c], expected) << "row " << r << ", column " << c;
            }
        ExpectFunctionPatterns(s, zone, 21);
        for (int i : {-1, s.Rows(), s.Rows() + 5}) {
            EXPECT_FALSE(s.IsBlack(i, zone));
            EXPECT_FALSE(s.IsBlack(zone, i));
        }
        EXPECT_EQ(Decode(s), std::vector<std::string>{"1234567"});
    }
}

TEST(QRSymbol, QuietZoneOutsideZeroToHundredIsIgnored) {
    const struct { int value; int rowsAfter; } cases[] = {{-1, 25}, {101, 25}, {0, 21}, {100, 221}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TQRSymbol s;
        s.SetData(u"1234567");
        s.SetQuietZone(2);
        s.SetQuietZone(c.value);
        EXPECT_EQ(s.Rows(), c.rowsAfter);
    }
}

TEST(QRSymbol, EncodingDecidesTheBytesAReaderSees) {
    const struct {
        TQRCodeEncoding encoding;
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {qrUTF8NoBOM, u"Hello", "\xEF\xBB\xBFHello"},
        {qrUTF8BOM, u"Hello", "Hello"},
        {qrAlphanumeric, u"Hello", "H"},
        {qrNumeric, u"a1b2-3", "123"},
        {qrISO88591, u"\u00E9\u20AC!", "\xE9!"},
        {qrAuto, u"\u00E9\u20AC!", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        TQRSymbol s;
        s.SetEncoding(c.encoding);
        s.SetData(c.text);
        EXPECT_EQ(Decode(s), std::vector<std::string>{c.bytes});
    }

    // Dropped characters leave no trace: Hello and H give the same symbol.
    TQRSymbol hello;
    hello.SetEncoding(qrAlphanumeric);
    hello.SetData(u"Hello");
    TQRSymbol h;
    h.SetEncoding(qrAlphanumeric);
    h.SetData(u"H");
    EXPECT_EQ(Picture(hello), Picture(h));
}

TEST(QRSymbol, TooLongTextKeepsThePreviousGrid) {
    TQRSymbol s;
    s.SetEncoding(qrISO88591);
    s.SetData(std::u16string(2953, u'z'));
    EXPECT_EQ(s.Rows(), 177 + 8);
    s.SetData(u"short");
    const auto before = Picture(s);
    const int rowsBefore = s.Rows();
    EXPECT_THROW(s.SetData(std::u16string(2954, u'z')), DataTooLongError);
    EXPECT_EQ(s.Data().size(), 2954u);  // the property holds its new value
    EXPECT_EQ(s.Rows(), rowsBefore);
    EXPECT_EQ(Picture(s), before);
    EXPECT_EQ(Decode(s), std::vector<std::string>{"short"});
}

TEST(QRSymbol, FailedWritesNeverReadPastTheGrid) {
    // A too long text, then a smaller quiet zone that fails to encode too:
    // Rows still counts the old quiet zone, the grid is the old 21 x 21.
    TQRSymbol s;
    s.SetData(u"1234567");
    ASSERT_EQ(s.Rows(), 21 + 8);
    EXPECT_THROW(s.SetData(std::u16string(7090, u'1')), DataTooLongError);
    EXPECT_THROW(s.SetQuietZone(0), DataTooLongError);
    EXPECT_EQ(s.QuietZone(), 0);
    EXPECT_EQ(s.Rows(), 21 + 8);
    ExpectFunctionPatterns(s, 0, 21);
    for (int i = 21; i < s.Rows() + 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(s.IsBlack(i, i));
        EXPECT_FALSE(s.IsBlack(i, 0));
        EXPECT_FALSE(s.IsBlack(0, i));
    }
    EXPECT_EQ(Decode(s), std::vector<std::string>{"1234567"});
}

TEST(QRSymbol, HigherLevelsNeedLargerSymbols) {
    // 100 bytes in byte mode: the smallest versions whose capacity holds
    // them are 5-L (106), 6-M (106), 8-Q (108) and 10-H (119).
    const std::u16string text(100, u'a');
    const struct { TQRECLevel level; int side; } cases[] = {
        {TQRECLevel::L, 37}, {TQRECLevel::M, 41}, {TQRECLevel::Q, 49}, {TQRECLevel::H, 57}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        TQRSymbol s;
        s.SetQuietZone(0);
        s.SetECLevel(c.level);
        s.SetData(text);
        EXPECT_EQ(s.Rows(), c.side);
        EXPECT_EQ(Decode(s), std::vector<std::string>{std::string(100, 'a')});
    }
    TQRSymbol s;
    s.SetECLevel(TQRECLevel::H);
    EXPECT_THROW(s.SetData(std::u16string(1300, u'a')), DataTooLongError);
}

// The symbol as the setters build it, in the order the program used them.
TQRSymbol BuiltBySetters(const std::u16string& text, TQRCodeEncoding encoding, int quietZone, TQRECLevel level) {
    TQRSymbol s;
    s.SetECLevel(level);
    s.SetData(text);
    s.SetEncoding(encoding);
    s.SetQuietZone(quietZone);
    return s;
}

using TEncodeChoice = std::tuple<TQRCodeEncoding, TQRECLevel>;

class QRSymbolEncode : public ::testing::TestWithParam<TEncodeChoice> {};

// For texts that every step of the setters can encode, one encoding with the
// final choices gives the symbol the setters end with, properties included.
TEST_P(QRSymbolEncode, EqualsTheSymbolTheSettersBuild) {
    const TQRCodeEncoding encoding = std::get<0>(GetParam());
    const TQRECLevel level = std::get<1>(GetParam());
    for (const int quietZone : {0, 1, 2, 9, -1, 101}) {  // the last two leave the default 4
        for (const std::u16string text : {u"1234567", u"HELLO WORLD 42", u"Hello, w\u00F6rld", u"\u20AC 5 \u00E9"}) {
            SCOPED_TRACE(::testing::Message() << "quiet zone " << quietZone << ", text "
                                              << std::string(text.begin(), text.end()));
            const TQRSymbol expected = BuiltBySetters(text, encoding, quietZone, level);
            const TQRSymbol s = TQRSymbol::Encode(text, encoding, quietZone, level);
            EXPECT_EQ(s.Data(), text);
            EXPECT_EQ(s.Encoding(), encoding);
            EXPECT_EQ(s.ECLevel(), level);
            EXPECT_EQ(s.QuietZone(), expected.QuietZone());
            EXPECT_EQ(s.Rows(), expected.Rows());
            EXPECT_EQ(s.Columns(), expected.Columns());
            EXPECT_EQ(Picture(s), Picture(expected));
        }
    }
}

std::string EncodeChoiceName(const ::testing::TestParamInfo<TEncodeChoice>& info) {
    return "encoding" + std::to_string(std::get<0>(info.param)) + "_level" +
           "LMQH"[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLevels, QRSymbolEncode,
    ::testing::Combine(::testing::Values(qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM),
                       ::testing::Values(TQRECLevel::L, TQRECLevel::M, TQRECLevel::Q, TQRECLevel::H)),
    EncodeChoiceName);

TEST(QRSymbol, EncodeMakesASymbolOfAnEmptyTextAtTheDefaults) {
    // A new object with every value at its default has no grid; a symbol
    // made by Encode always has one: the empty text as EF BB BF.
    const TQRSymbol s = TQRSymbol::Encode(u"", qrAuto, 4);
    EXPECT_EQ(s.Rows(), 21 + 8);
    EXPECT_EQ(Decode(s), std::vector<std::string>{"\xEF\xBB\xBF"});
}

// Texts that fit only once the chosen encoding has dropped what it cannot
// carry (or left out the byte-order mark): in the encoding the setters start
// from, Auto, they are too long. Encode never tries Auto first.
TEST(QRSymbol, EncodeFitsTextsThatAreTooLongInAuto) {
    auto repeat = [](std::string_view part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += part;
        return text;
    };
    auto widen = [](const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); };
    const std::string digits = repeat("0123456789", 300);
    const std::string capitals = repeat("QR CODE 7 ", 300);
    const std::string pi = repeat("31415", 300);
    const struct {
        const char* name;
        TQRCodeEncoding encoding;
        TQRECLevel level;
        std::u16string text;
        std::string bytes;  // what a reader sees
    } cases[] = {
        {"numeric drops the letter: 3000 digits, not 3001 bytes", qrNumeric, TQRECLevel::L, widen(digits + "x"),
         digits},
        {"numeric at level H: 1500 digits, not 1501 bytes", qrNumeric, TQRECLevel::H, widen(pi + "!"), pi},
        {"alphanumeric drops the small letters", qrAlphanumeric, TQRECLevel::L, widen(capitals + "end"), capitals},
        {"ISO 8859-1 drops the euro sign: 1500 bytes, not 3006 of UTF-8", qrISO88591, TQRECLevel::L,
         std::u16string(1500, u'\u00E9') + u"\u20AC", std::string(1500, '\xE9')},
        {"UTF-8 without the byte-order mark: 2953 bytes, not 2956", qrUTF8BOM, TQRECLevel::L,
         std::u16string(2950, u'a') + u"\u20AC", std::string(2950, 'a') + "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(BuildModuleGrid(c.text, qrAuto, c.level), DataTooLongError);
        const TQRSymbol s = TQRSymbol::Encode(c.text, c.encoding, 1, c.level);
        EXPECT_EQ(Decode(s), std::vector<std::string>{c.bytes});
    }
}

} // namespace
} // namespace plenquor
