#pragma once
// Lays out one complete symbol: finder, separator, timing and alignment
// patterns, the dark module, format and version information, and the
// codewords in zig-zag order under a data mask.
#include "qr/bit_array.h"
#include "qr/byte_matrix.h"
#include "qr/version.h"

namespace plenquor {

class TMatrixUtil {
public:
    // Cells of the first copy of the format information, for format bits 0
    // (least significant) to 14, as (x, y).
    static constexpr int kFormatInfoCoordinates[15][2] = {
        {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
        {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
    };

    // Fills Matrix (side 17 + 4 * Version) completely. MaskPattern is 0..7.
    void BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel, int Version, int MaskPattern,
                     TByteMatrix& Matrix);

    // The steps of BuildMatrix, for callers that lay out several masks over
    // one set of function patterns.
    void PlaceFunctionPatterns(int Version, TByteMatrix& Matrix);
    void PlaceFormatInfo(const TErrorCorrectionLevel& ECLevel, int MaskPattern, TByteMatrix& Matrix);
    void PlaceVersionInfo(int Version, TByteMatrix& Matrix);
    void PlaceDataBits(const TBitArray& DataBits, int MaskPattern, TByteMatrix& Matrix);

    // The 15 format bits (level, mask, BCH code, xor 0x5412) and the 18
    // version bits (version, BCH code), first bit the most significant.
    TBitArray MakeFormatBits(const TErrorCorrectionLevel& ECLevel, int MaskPattern);
    TBitArray MakeVersionBits(int Version);

    // Calls Place(x, y, bit) for the 30 cells of the two copies of the 15
    // format bits in a symbol of the given side.
    template <typename Place>
    static void ForEachFormatCell(const TBitArray& FormatBits, int Side, Place place) {
        for (int i = 0; i < 15; ++i) {
            const bool bit = FormatBits.Get(14 - i);
            place(kFormatInfoCoordinates[i][0], kFormatInfoCoordinates[i][1], bit);
            if (i < 8) {
                place(Side - 1 - i, 8, bit);
            } else {
                place(8, Side - 7 + (i - 8), bit);
            }
        }
    }

    // Calls Visit(x, y) for each cell of Matrix that holds -1 (no function
    // pattern), in the zig-zag order the codeword bits are placed in.
    template <typename Visit>
    static void ForEachDataCell(const TByteMatrix& Matrix, Visit visit) {
        const int s = Matrix.Width();
        int direction = -1;
        int x = s - 1;
        int y = s - 1;
        while (x > 0) {
            if (x == 6) x = 5;  // the vertical timing pattern's column is skipped
            while (y >= 0 && y < s) {
                for (int cx = x; cx >= x - 1; --cx)
                    if (Matrix.Get(cx, y) == -1) visit(cx, y);
                y += direction;
            }
            direction = -direction;
            y += direction;
            x -= 2;
        }
    }

    static int BitLength(uint32_t Value);
    // Remainder of Value * x^(degree of Poly) divided by Poly over GF(2).
    static int BchRemainder(uint32_t Value, uint32_t Poly);

    // Set when a placement check failed; cannot happen with valid input.
    bool MatrixUtilError() const { return FMatrixUtilError; }

private:
    void PlaceFindersAndSeparators(TByteMatrix& Matrix);
    void PlaceFinderPattern(int XStart, int YStart, TByteMatrix& Matrix);
    void PlaceHorizontalSeparator(int XStart, int YStart, TByteMatrix& Matrix);
    void PlaceVerticalSeparator(int XStart, int YStart, TByteMatrix& Matrix);
    void PlaceDarkModule(TByteMatrix& Matrix);
    void PlaceAlignmentPatterns(int Version, TByteMatrix& Matrix);
    void PlaceAlignmentPattern(int XStart, int YStart, TByteMatrix& Matrix);
    void PlaceTimingPatterns(TByteMatrix& Matrix);

    bool FMatrixUtilError = false;
};

} // namespace plenquor
