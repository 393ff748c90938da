#include <gtest/gtest.h>

#include "core/errors.h"
#include "qr/qr_symbol.h"

namespace plenquor {
namespace {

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
    const auto grid = BuildModuleGrid(u"", qrAuto);
    EXPECT_EQ(grid, BuildModuleGrid(u"\uFEFF", qrUTF8BOM));  // the same three bytes
}

TEST(QRSymbol, QuietZoneSurroundsTheSymbol) {
    TQRSymbol s;
    s.SetData(u"1234567");
    s.SetQuietZone(0);
    EXPECT_EQ(s.Rows(), 21);
    EXPECT_EQ(s.Columns(), 21);
    const bool bottomRight = s.IsBlack(20, 20);
    EXPECT_EQ(bottomRight, BuildModuleGrid(u"1234567", qrAuto)[20][20]);

    s.SetQuietZone(2);
    EXPECT_EQ(s.Rows(), 25);
    EXPECT_FALSE(s.IsBlack(0, 0));
    EXPECT_FALSE(s.IsBlack(1, 1));
    EXPECT_TRUE(s.IsBlack(2, 2));
    EXPECT_FALSE(s.IsBlack(24, 24));
    EXPECT_FALSE(s.IsBlack(25, 3));
    EXPECT_EQ(s.IsBlack(22, 22), bottomRight);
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

TEST(QRSymbol, EncodingChangesTheData) {
    TQRSymbol withMark;
    withMark.SetEncoding(qrUTF8NoBOM);
    withMark.SetData(u"Hello");
    TQRSymbol hello;
    hello.SetEncoding(qrAlphanumeric);
    hello.SetData(u"Hello");
    TQRSymbol h;
    h.SetEncoding(qrAlphanumeric);
    h.SetData(u"H");
    EXPECT_EQ(Picture(hello), Picture(h));
    EXPECT_NE(Picture(withMark), Picture(hello));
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
}

TEST(QRSymbol, HigherLevelsNeedLargerSymbols) {
    const std::u16string text(100, u'a');
    int previous = 0;
    for (TQRECLevel level : {TQRECLevel::L, TQRECLevel::M, TQRECLevel::Q, TQRECLevel::H}) {
        TQRSymbol s;
        s.SetQuietZone(0);
        s.SetECLevel(level);
        s.SetData(text);
        EXPECT_GT(s.Rows(), previous);
        previous = s.Rows();
    }
    TQRSymbol s;
    s.SetECLevel(TQRECLevel::H);
    EXPECT_THROW(s.SetData(std::u16string(1300, u'a')), DataTooLongError);
}

} // namespace
} // namespace plenquor
