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

TEST(QRSymbol, QuietZoneSurroundsTheSymbol) {
    const TQRSymbol plain = TQRSymbol::Encode(u"1234567", qrAuto, 0);
    ASSERT_EQ(plain.Rows(), 21);  // seven digits fit version 1
    const auto symbol = Picture(plain);

    for (int zone : {0, 1, 2, 4, 9}) {
        SCOPED_TRACE(zone);
        const TQRSymbol s = TQRSymbol::Encode(u"1234567", qrAuto, zone);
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

TEST(QRSymbol, QuietZoneOutsideZeroToHundredLeavesTheDefault) {
    const struct { int value; int rows; } cases[] = {{-1, 29}, {101, 29}, {0, 21}, {100, 221}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TQRSymbol::Encode(u"1234567", qrAuto, c.value).Rows(), c.rows);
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
        EXPECT_EQ(Decode(TQRSymbol::Encode(c.text, c.encoding, 4)), std::vector<std::string>{c.bytes});
    }

    // Dropped characters leave no trace: Hello and H give the same symbol.
    EXPECT_EQ(Picture(TQRSymbol::Encode(u"Hello", qrAlphanumeric, 4)), Picture(TQRSymbol::Encode(u"H", qrAlphanumeric, 4)));
}

TEST(QRSymbol, TextTooLongForVersion40IsRefused) {
    EXPECT_EQ(TQRSymbol::Encode(std::u16string(2953, u'z'), qrISO88591, 4).Rows(), 177 + 8);
    EXPECT_THROW(TQRSymbol::Encode(std::u16string(2954, u'z'), qrISO88591, 4), DataTooLongError);
    EXPECT_THROW(TQRSymbol::Encode(std::u16string(7090, u'1'), qrNumeric, 4), DataTooLongError);
}

TEST(QRSymbol, HigherLevelsNeedLargerSymbols) {
    // 100 bytes in byte mode: the smallest versions whose capacity holds
    // them are 5-L (106), 6-M (106), 8-Q (108) and 10-H (119).
    const std::u16string text(100, u'a');
    const struct { TQRECLevel level; int side; } cases[] = {
        {TQRECLevel::L, 37}, {TQRECLevel::M, 41}, {TQRECLevel::Q, 49}, {TQRECLevel::H, 57}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        const TQRSymbol s = TQRSymbol::Encode(text, qrAuto, 0, c.level);
        EXPECT_EQ(s.Rows(), c.side);
        EXPECT_EQ(Decode(s), std::vector<std::string>{std::string(100, 'a')});
    }
    EXPECT_THROW(TQRSymbol::Encode(std::u16string(1300, u'a'), qrAuto, 4, TQRECLevel::H), DataTooLongError);
}

// A least version makes the symbol that large with the same data, and a
// reader finds the text in it; one below what the data needs changes nothing.
TEST(QRSymbol, MinVersionEnlargesTheSymbol) {
    const struct { std::u16string text; int minVersion; int version; } cases[] = {
        {u"HELLO", 1, 1}, {u"HELLO", 6, 6}, {u"HELLO", 14, 14}, {std::u16string(100, u'a'), 3, 10},
        {std::u16string(100, u'a'), 10, 10}, {std::u16string(100, u'a'), 27, 27}, {u"1234567", 40, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minVersion);
        const TQRSymbol s = TQRSymbol::Encode(c.text, qrAuto, 0, TQRECLevel::H, c.minVersion);
        EXPECT_EQ(s.Version(), c.version);
        EXPECT_EQ(s.Rows(), 17 + 4 * c.version);
        EXPECT_EQ(SmallestVersionFor(c.text, qrAuto, TQRECLevel::H), c.text.size() == 100 ? 10 : 1);
        std::string bytes(c.text.begin(), c.text.end());
        EXPECT_EQ(Decode(s), std::vector<std::string>{bytes});
    }
}

using TEncodeChoice = std::tuple<TQRCodeEncoding, TQRECLevel>;

class QRSymbolEncode : public ::testing::TestWithParam<TEncodeChoice> {};

// The symbol keeps the choices it was made with and holds the encoder's grid
// inside its quiet zone, module for module.
TEST_P(QRSymbolEncode, HoldsTheEncodersGridInsideItsQuietZone) {
    const TQRCodeEncoding encoding = std::get<0>(GetParam());
    const TQRECLevel level = std::get<1>(GetParam());
    for (const int quietZone : {0, 1, 2, 9, -1, 101}) {  // the last two leave the default 4
        for (const std::u16string text : {u"1234567", u"HELLO WORLD 42", u"Hello, w\u00F6rld", u"\u20AC 5 \u00E9"}) {
            SCOPED_TRACE(::testing::Message() << "quiet zone " << quietZone << ", text "
                                              << std::string(text.begin(), text.end()));
            const TQRSymbol s = TQRSymbol::Encode(text, encoding, quietZone, level);
            const int zone = quietZone >= 0 && quietZone <= 100 ? quietZone : 4;
            const T2DBooleanArray grid = BuildModuleGrid(text, encoding, level);
            EXPECT_EQ(s.Data(), text);
            EXPECT_EQ(s.Encoding(), encoding);
            EXPECT_EQ(s.ECLevel(), level);
            EXPECT_EQ(s.QuietZone(), zone);
            ASSERT_EQ(s.Rows(), static_cast<int>(grid.size()) + 2 * zone);
            EXPECT_EQ(s.Columns(), s.Rows());
            for (int c = 0; c < static_cast<int>(grid.size()); ++c)
                for (int r = 0; r < static_cast<int>(grid.size()); ++r)
                    ASSERT_EQ(s.IsBlack(zone + r, zone + c), grid[c][r]) << "row " << r << ", column " << c;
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
// carry (or left out the byte-order mark): in Auto they are too long, and
// Encode never tries Auto first.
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
