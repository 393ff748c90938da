#pragma once
// The 40 QR Code versions: their error correction block structure at the
// four levels and their alignment pattern centres.
#include <optional>
#include <vector>

#include "qr/encoding.h"

namespace plenquor {

// One run of equal blocks.
class TECB {
public:
    TECB(int Count, int DataCodewords) : FCount(Count), FDataCodewords(DataCodewords) {}
    int GetCount() const { return FCount; }
    int GetDataCodewords() const { return FDataCodewords; }

private:
    int FCount;
    int FDataCodewords;
};

// The block set of one version at one level. With two runs, the blocks of
// the second hold exactly one data codeword more than those of the first.
class TECBlocks {
public:
    TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks);
    TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks1, TECB ECBlocks2);

    int GetECCodewordsPerBlock() const { return FECCodewordsPerBlock; }
    const std::vector<TECB>& GetECBlocks() const { return FECBlocks; }
    int GetNumBlocks() const;
    int GetTotalECCodewords() const { return GetNumBlocks() * FECCodewordsPerBlock; }

private:
    int FECCodewordsPerBlock;
    std::vector<TECB> FECBlocks;
};

// An error correction level, carried as its 2-bit value in the format
// information: L 01, M 00, Q 11, H 10.
class TErrorCorrectionLevel {
public:
    static TErrorCorrectionLevel L() { return TErrorCorrectionLevel(1); }
    static TErrorCorrectionLevel M() { return TErrorCorrectionLevel(0); }
    static TErrorCorrectionLevel Q() { return TErrorCorrectionLevel(3); }
    static TErrorCorrectionLevel H() { return TErrorCorrectionLevel(2); }

    explicit TErrorCorrectionLevel(int Bits) : FBits(Bits) {}
    int Bits() const { return FBits; }
    // Index of the level's block set in a version: L 0, M 1, Q 2, H 3.
    int Ordinal() const;

private:
    int FBits;
};

// The level object of `level`.
TErrorCorrectionLevel ErrorCorrectionLevelFor(TQRECLevel level);

class TVersion {
public:
    // ECBlocks1..4 are the sets for L, M, Q and H.
    TVersion(int VersionNumber, std::vector<int> AlignmentPatternCenters, TECBlocks ECBlocks1, TECBlocks ECBlocks2,
             TECBlocks ECBlocks3, TECBlocks ECBlocks4);

    // Version 1 to 40; no version for any other number.
    static std::optional<TVersion> GetVersionForNumber(int VersionNum);
    // The smallest version whose data capacity at ecLevel holds NumInputBits
    // (rounded up to whole bytes); no version when even 40 is too small.
    static std::optional<TVersion> ChooseVersion(int NumInputBits, const TErrorCorrectionLevel& ecLevel);

    int GetVersionNumber() const { return VersionNumber; }
    const std::vector<int>& GetAlignmentPatternCenters() const { return AlignmentPatternCenters; }
    int GetTotalCodewords() const { return TotalCodewords; }
    const TECBlocks& GetECBlocksForLevel(const TErrorCorrectionLevel& ECLevel) const {
        return ECBlocks[ECLevel.Ordinal()];
    }
    // Modules per side: 17 + 4 * version.
    int GetDimensionForVersion() const { return 17 + 4 * VersionNumber; }

private:
    int VersionNumber;
    std::vector<int> AlignmentPatternCenters;
    std::vector<TECBlocks> ECBlocks;
    int TotalCodewords;
    int ECCodewords;
};

} // namespace plenquor
