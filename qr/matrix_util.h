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
