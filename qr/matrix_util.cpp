/*
 * Draws a symbol into a square byte matrix. Every cell is first marked unset, then finders with
 * separators, the dark module, alignment and timing patterns, format and version information are
 * placed, and last the masked data bits fill the cells ForEachDataCell yields. Order matters:
 * finder, separator and alignment placement refuse cells already written, while timing and
 * alignment placement skip them. A failed check only sets FMatrixUtilError and returns, which can
 * leave the matrix partly drawn.
 */
#include "qr/matrix_util.h"

#include "qr/mask_util.h"

namespace plenquor {
namespace {

// Clear writes this value into every cell before any placement, and IsUnset lets each step ask
// whether a cell is still free.
constexpr uint8_t kUnset = 255;

constexpr uint8_t kFinderPatternCells[7][7] = {
    {1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1},
};

constexpr uint8_t kAlignmentPatternCells[5][5] = {
    {1, 1, 1, 1, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 1}, {1, 1, 1, 1, 1},
};

constexpr uint32_t kFormatInfoPoly = 0x537;   // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
constexpr uint32_t kFormatInfoMask = 0x5412;
constexpr uint32_t kVersionInfoPoly = 0x1F25; // x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1

bool IsUnset(const TByteMatrix& m, int x, int y) { return m.Get(x, y) == -1; }

} // namespace

void TMatrixUtil::BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel, int Version,
                              int MaskPattern, TByteMatrix& Matrix) {
    Matrix.Clear(kUnset);
    PlaceFunctionPatterns(Version, Matrix);
    PlaceFormatInfo(ECLevel, MaskPattern, Matrix);
    PlaceVersionInfo(Version, Matrix);
    PlaceDataBits(DataBits, MaskPattern, Matrix);
}

void TMatrixUtil::PlaceFunctionPatterns(int Version, TByteMatrix& Matrix) {
    PlaceFindersAndSeparators(Matrix);
    PlaceDarkModule(Matrix);
    PlaceAlignmentPatterns(Version, Matrix);
    PlaceTimingPatterns(Matrix);
}

// The finders go in the top-left, top-right and bottom-left corners, with light separators along
// their inner edges. For s = 21, the top-right finder covers columns 14..20, and its separators
// are column 13 (rows 0..6) and row 7 (columns 13..20).
void TMatrixUtil::PlaceFindersAndSeparators(TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    PlaceFinderPattern(0, 0, Matrix);
    PlaceFinderPattern(s - 7, 0, Matrix);
    PlaceFinderPattern(0, s - 7, Matrix);
    PlaceHorizontalSeparator(0, 7, Matrix);
    PlaceHorizontalSeparator(s - 8, 7, Matrix);
    PlaceHorizontalSeparator(0, s - 8, Matrix);
    PlaceVerticalSeparator(7, 0, Matrix);
    PlaceVerticalSeparator(s - 8, 0, Matrix);
    PlaceVerticalSeparator(7, s - 7, Matrix);
}

void TMatrixUtil::PlaceFinderPattern(int XStart, int YStart, TByteMatrix& Matrix) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // A written cell means two patterns overlap. The pattern is left half drawn and the
            // flag is set.
            if (!IsUnset(Matrix, XStart + x, YStart + y)) {
                FMatrixUtilError = true;
                return;
            }
            Matrix.SetInteger(XStart + x, YStart + y, kFinderPatternCells[y][x]);
        }
}

void TMatrixUtil::PlaceHorizontalSeparator(int XStart, int YStart, TByteMatrix& Matrix) {
    for (int x = 0; x < 8; ++x) {
        if (!IsUnset(Matrix, XStart + x, YStart)) {
            FMatrixUtilError = true;
            return;
        }
        Matrix.SetInteger(XStart + x, YStart, 0);
    }
}

void TMatrixUtil::PlaceVerticalSeparator(int XStart, int YStart, TByteMatrix& Matrix) {
    for (int y = 0; y < 7; ++y) {
        if (!IsUnset(Matrix, XStart, YStart + y)) {
            FMatrixUtilError = true;
            return;
        }
        Matrix.SetInteger(XStart, YStart + y, 0);
    }
}

void TMatrixUtil::PlaceDarkModule(TByteMatrix& Matrix) {
    // For a 21-wide matrix this cell is (8, 13). Only a light cell counts as a clash.
    const int y = Matrix.Height() - 8;
    if (Matrix.Get(8, y) == 0) {
        FMatrixUtilError = true;
        return;
    }
    Matrix.SetInteger(8, y, 1);
}

void TMatrixUtil::PlaceAlignmentPatterns(int Version, TByteMatrix& Matrix) {
    if (Version < 2) return;
    const auto version = TVersion::GetVersionForNumber(Version);
    if (!version) return;
    const auto& centres = version->GetAlignmentPatternCenters();
    // Every pair of coordinates is a candidate centre, and a centre that is already written is
    // skipped. On a 25-wide matrix with centres 6 and 18, the other three centres lie in finders,
    // so only (18, 18) gets a pattern.
    for (int y : centres)
        for (int x : centres)
            if (IsUnset(Matrix, x, y)) PlaceAlignmentPattern(x - 2, y - 2, Matrix);
}

void TMatrixUtil::PlaceAlignmentPattern(int XStart, int YStart, TByteMatrix& Matrix) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            if (!IsUnset(Matrix, XStart + x, YStart + y)) {
                FMatrixUtilError = true;
                return;
            }
            Matrix.SetInteger(XStart + x, YStart + y, kAlignmentPatternCells[y][x]);
        }
}

void TMatrixUtil::PlaceTimingPatterns(TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    for (int i = 8; i <= s - 9; ++i) {
        // Dark and light alternate, with dark at even i: i = 8 gives 1 and i = 9 gives 0. Cells
        // taken by alignment patterns are left alone.
        const int bit = (i + 1) % 2;
        if (IsUnset(Matrix, i, 6)) Matrix.SetInteger(i, 6, bit);
        if (IsUnset(Matrix, 6, i)) Matrix.SetInteger(6, i, bit);
    }
}

// __builtin_clz is undefined for 0, hence the guard. BitLength(0x537) is 11.
int TMatrixUtil::BitLength(uint32_t Value) { return Value == 0 ? 0 : 32 - __builtin_clz(Value); }

// Gives the remainder of Value * x^(p - 1) modulo Poly over GF(2). For Value 1 and 0x537, one XOR
// turns 0x400 into 0x137, which is below 11 bits, so the loop stops.
int TMatrixUtil::BchRemainder(uint32_t Value, uint32_t Poly) {
    const int p = BitLength(Poly);
    Value <<= (p - 1);
    while (BitLength(Value) >= p) Value ^= Poly << (BitLength(Value) - p);
    return static_cast<int>(Value);
}

TBitArray TMatrixUtil::MakeFormatBits(const TErrorCorrectionLevel& ECLevel, int MaskPattern) {
    const uint32_t typeInfo = static_cast<uint32_t>((ECLevel.Bits() << 3) | MaskPattern);
    TBitArray bits;
    bits.AppendBits(typeInfo, 5);
    bits.AppendBits(static_cast<uint32_t>(BchRemainder(typeInfo, kFormatInfoPoly)), 10);
    TBitArray mask;
    mask.AppendBits(kFormatInfoMask, 15);
    bits.XorOperation(mask);
    if (bits.GetSize() != 15) FMatrixUtilError = true;
    return bits;
}

TBitArray TMatrixUtil::MakeVersionBits(int Version) {
    TBitArray bits;
    bits.AppendBits(static_cast<uint32_t>(Version), 6);
    bits.AppendBits(static_cast<uint32_t>(BchRemainder(static_cast<uint32_t>(Version), kVersionInfoPoly)), 12);
    if (bits.GetSize() != 18) FMatrixUtilError = true;
    return bits;
}

void TMatrixUtil::PlaceFormatInfo(const TErrorCorrectionLevel& ECLevel, int MaskPattern, TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    const TBitArray bits = MakeFormatBits(ECLevel, MaskPattern);
    if (bits.GetSize() != 15) return;
    ForEachFormatCell(bits, s, [&](int x, int y, bool bit) { Matrix.SetBoolean(x, y, bit); });
}

void TMatrixUtil::PlaceVersionInfo(int Version, TByteMatrix& Matrix) {
    if (Version < 7) return;
    const int s = Matrix.Width();
    const TBitArray bits = MakeVersionBits(Version);
    if (bits.GetSize() != 18) return;
    // Bits are taken from index 17 downwards, three per i. Each bit goes to (i, s - 11 + j) and to
    // its mirror (s - 11 + j, i), so index 17 lands on (0, s - 11) and (s - 11, 0).
    int index = 17;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j) {
            const bool bit = bits.Get(index--);
            Matrix.SetBoolean(i, s - 11 + j, bit);
            Matrix.SetBoolean(s - 11 + j, i, bit);
        }
}

void TMatrixUtil::PlaceDataBits(const TBitArray& DataBits, int MaskPattern, TByteMatrix& Matrix) {
    const int size = DataBits.GetSize();
    auto rows = Matrix.GetArray();
    int k = 0;
    // Each cell is visited once, so writing it does not change the walk.
    ForEachDataCell(Matrix, [&](int x, int y) {
        bool bit = false;
        // Cells past the last bit get 0 before masking. If k ends short of size, the bits did not
        // fit, and the flag is set.
        if (k < size) bit = DataBits.Get(k++);
        if (TMaskUtil::GetDataMaskBit(MaskPattern, x, y)) bit = !bit;
        rows[y][x] = bit ? 1 : 0;
    });
    if (k != size) FMatrixUtilError = true;
}

} // namespace plenquor
