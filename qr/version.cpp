/*
 * Builds version objects from a fixed table of the 40 versions, each row giving the block runs of
 * every level and the alignment centres. GetVersionForNumber turns one row into a TVersion, with
 * MakeBlocks making each level's row into one or two runs. ChooseVersion scans the rows in order
 * for the first whose data capacity at a level holds the input. Ordinal maps a level's format bits
 * to the index of its table entry and block set, and ErrorCorrectionLevelFor maps the public enum
 * to those bits.
 */
#include "qr/version.h"

namespace plenquor {
namespace {

// Data codewords total count1 * data1 + count2 * data2, and every block adds ecPerBlock error
// correction codewords; version 5 Q, {18, 2, 15, 2, 16}, gives 30 + 32 = 62 data and 4 * 18 = 72
// error correction codewords, 134 in all.
struct LevelRow {
    int ecPerBlock;
    int count1, data1;  // first run: blocks x data codewords
    int count2, data2;  // second run (count 0 when there is none)
};

// levels is indexed by Ordinal; alignmentCentres is empty for version 1.
struct VersionRow {
    int version;
    LevelRow levels[4];  // L, M, Q, H
    std::vector<int> alignmentCentres;
};

// Error correction characteristics of ISO/IEC 18004 (Table 9) and the
// alignment pattern row/column coordinates (Annex E, Table E.1).
// version, { L, M, Q, H: {EC codewords per block, count1, data1, count2, data2} }, {alignment centres}
const VersionRow kVersionTable[40] = {
    { 1, {{ 7,  1,  19,  0,   0}, {10,  1,  16,  0,   0}, {13,  1,  13,  0,   0}, {17,  1,   9,  0,   0}}, {}},
    { 2, {{10,  1,  34,  0,   0}, {16,  1,  28,  0,   0}, {22,  1,  22,  0,   0}, {28,  1,  16,  0,   0}}, {6, 18}},
    { 3, {{15,  1,  55,  0,   0}, {26,  1,  44,  0,   0}, {18,  2,  17,  0,   0}, {22,  2,  13,  0,   0}}, {6, 22}},
    { 4, {{20,  1,  80,  0,   0}, {18,  2,  32,  0,   0}, {26,  2,  24,  0,   0}, {16,  4,   9,  0,   0}}, {6, 26}},
    { 5, {{26,  1, 108,  0,   0}, {24,  2,  43,  0,   0}, {18,  2,  15,  2,  16}, {22,  2,  11,  2,  12}}, {6, 30}},
    { 6, {{18,  2,  68,  0,   0}, {16,  4,  27,  0,   0}, {24,  4,  19,  0,   0}, {28,  4,  15,  0,   0}}, {6, 34}},
    { 7, {{20,  2,  78,  0,   0}, {18,  4,  31,  0,   0}, {18,  2,  14,  4,  15}, {26,  4,  13,  1,  14}}, {6, 22, 38}},
    { 8, {{24,  2,  97,  0,   0}, {22,  2,  38,  2,  39}, {22,  4,  18,  2,  19}, {26,  4,  14,  2,  15}}, {6, 24, 42}},
    { 9, {{30,  2, 116,  0,   0}, {22,  3,  36,  2,  37}, {20,  4,  16,  4,  17}, {24,  4,  12,  4,  13}}, {6, 26, 46}},
    {10, {{18,  2,  68,  2,  69}, {26,  4,  43,  1,  44}, {24,  6,  19,  2,  20}, {28,  6,  15,  2,  16}}, {6, 28, 50}},
    {11, {{20,  4,  81,  0,   0}, {30,  1,  50,  4,  51}, {28,  4,  22,  4,  23}, {24,  3,  12,  8,  13}}, {6, 30, 54}},
    {12, {{24,  2,  92,  2,  93}, {22,  6,  36,  2,  37}, {26,  4,  20,  6,  21}, {28,  7,  14,  4,  15}}, {6, 32, 58}},
    {13, {{26,  4, 107,  0,   0}, {22,  8,  37,  1,  38}, {24,  8,  20,  4,  21}, {22, 12,  11,  4,  12}}, {6, 34, 62}},
    {14, {{30,  3, 115,  1, 116}, {24,  4,  40,  5,  41}, {20, 11,  16,  5,  17}, {24, 11,  12,  5,  13}}, {6, 26, 46, 66}},
    {15, {{22,  5,  87,  1,  88}, {24,  5,  41,  5,  42}, {30,  5,  24,  7,  25}, {24, 11,  12,  7,  13}}, {6, 26, 48, 70}},
    {16, {{24,  5,  98,  1,  99}, {28,  7,  45,  3,  46}, {24, 15,  19,  2,  20}, {30,  3,  15, 13,  16}}, {6, 26, 50, 74}},
    {17, {{28,  1, 107,  5, 108}, {28, 10,  46,  1,  47}, {28,  1,  22, 15,  23}, {28,  2,  14, 17,  15}}, {6, 30, 54, 78}},
    {18, {{30,  5, 120,  1, 121}, {26,  9,  43,  4,  44}, {28, 17,  22,  1,  23}, {28,  2,  14, 19,  15}}, {6, 30, 56, 82}},
    {19, {{28,  3, 113,  4, 114}, {26,  3,  44, 11,  45}, {26, 17,  21,  4,  22}, {26,  9,  13, 16,  14}}, {6, 30, 58, 86}},
    {20, {{28,  3, 107,  5, 108}, {26,  3,  41, 13,  42}, {30, 15,  24,  5,  25}, {28, 15,  15, 10,  16}}, {6, 34, 62, 90}},
    {21, {{28,  4, 116,  4, 117}, {26, 17,  42,  0,   0}, {28, 17,  22,  6,  23}, {30, 19,  16,  6,  17}}, {6, 28, 50, 72, 94}},
    {22, {{28,  2, 111,  7, 112}, {28, 17,  46,  0,   0}, {30,  7,  24, 16,  25}, {24, 34,  13,  0,   0}}, {6, 26, 50, 74, 98}},
    {23, {{30,  4, 121,  5, 122}, {28,  4,  47, 14,  48}, {30, 11,  24, 14,  25}, {30, 16,  15, 14,  16}}, {6, 30, 54, 78, 102}},
    {24, {{30,  6, 117,  4, 118}, {28,  6,  45, 14,  46}, {30, 11,  24, 16,  25}, {30, 30,  16,  2,  17}}, {6, 28, 54, 80, 106}},
    {25, {{26,  8, 106,  4, 107}, {28,  8,  47, 13,  48}, {30,  7,  24, 22,  25}, {30, 22,  15, 13,  16}}, {6, 32, 58, 84, 110}},
    {26, {{28, 10, 114,  2, 115}, {28, 19,  46,  4,  47}, {28, 28,  22,  6,  23}, {30, 33,  16,  4,  17}}, {6, 30, 58, 86, 114}},
    {27, {{30,  8, 122,  4, 123}, {28, 22,  45,  3,  46}, {30,  8,  23, 26,  24}, {30, 12,  15, 28,  16}}, {6, 34, 62, 90, 118}},
    {28, {{30,  3, 117, 10, 118}, {28,  3,  45, 23,  46}, {30,  4,  24, 31,  25}, {30, 11,  15, 31,  16}}, {6, 26, 50, 74, 98, 122}},
    {29, {{30,  7, 116,  7, 117}, {28, 21,  45,  7,  46}, {30,  1,  23, 37,  24}, {30, 19,  15, 26,  16}}, {6, 30, 54, 78, 102, 126}},
    {30, {{30,  5, 115, 10, 116}, {28, 19,  47, 10,  48}, {30, 15,  24, 25,  25}, {30, 23,  15, 25,  16}}, {6, 26, 52, 78, 104, 130}},
    {31, {{30, 13, 115,  3, 116}, {28,  2,  46, 29,  47}, {30, 42,  24,  1,  25}, {30, 23,  15, 28,  16}}, {6, 30, 56, 82, 108, 134}},
    {32, {{30, 17, 115,  0,   0}, {28, 10,  46, 23,  47}, {30, 10,  24, 35,  25}, {30, 19,  15, 35,  16}}, {6, 34, 60, 86, 112, 138}},
    {33, {{30, 17, 115,  1, 116}, {28, 14,  46, 21,  47}, {30, 29,  24, 19,  25}, {30, 11,  15, 46,  16}}, {6, 30, 58, 86, 114, 142}},
    {34, {{30, 13, 115,  6, 116}, {28, 14,  46, 23,  47}, {30, 44,  24,  7,  25}, {30, 59,  16,  1,  17}}, {6, 34, 62, 90, 118, 146}},
    {35, {{30, 12, 121,  7, 122}, {28, 12,  47, 26,  48}, {30, 39,  24, 14,  25}, {30, 22,  15, 41,  16}}, {6, 30, 54, 78, 102, 126, 150}},
    {36, {{30,  6, 121, 14, 122}, {28,  6,  47, 34,  48}, {30, 46,  24, 10,  25}, {30,  2,  15, 64,  16}}, {6, 24, 50, 76, 102, 128, 154}},
    {37, {{30, 17, 122,  4, 123}, {28, 29,  46, 14,  47}, {30, 49,  24, 10,  25}, {30, 24,  15, 46,  16}}, {6, 28, 54, 80, 106, 132, 158}},
    {38, {{30,  4, 122, 18, 123}, {28, 13,  46, 32,  47}, {30, 48,  24, 14,  25}, {30, 42,  15, 32,  16}}, {6, 32, 58, 84, 110, 136, 162}},
    {39, {{30, 20, 117,  4, 118}, {28, 40,  47,  7,  48}, {30, 43,  24, 22,  25}, {30, 10,  15, 67,  16}}, {6, 26, 54, 82, 110, 138, 166}},
    {40, {{30, 19, 118,  6, 119}, {28, 18,  47, 31,  48}, {30, 34,  24, 34,  25}, {30, 20,  15, 61,  16}}, {6, 30, 58, 86, 114, 142, 170}},
};

// A zero second count picks the one-run constructor, so GetECBlocks then holds a single run rather
// than a run of no blocks.
TECBlocks MakeBlocks(const LevelRow& row) {
    if (row.count2 == 0) return TECBlocks(row.ecPerBlock, TECB(row.count1, row.data1));
    return TECBlocks(row.ecPerBlock, TECB(row.count1, row.data1), TECB(row.count2, row.data2));
}

} // namespace

TECBlocks::TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks)
    : FECCodewordsPerBlock(ECCodewordsPerBlock), FECBlocks{ECBlocks} {}

TECBlocks::TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks1, TECB ECBlocks2)
    : FECCodewordsPerBlock(ECCodewordsPerBlock), FECBlocks{ECBlocks1, ECBlocks2} {}

// Blocks of both runs together; version 5 Q gives 2 + 2 = 4.
int TECBlocks::GetNumBlocks() const {
    int total = 0;
    for (const auto& run : FECBlocks) total += run.GetCount();
    return total;
}

// The 2-bit format value to the table index: 01 (L) gives 0, 00 (M) 1, 11 (Q) 2, and any other
// value, 10 (H) included, 3.
int TErrorCorrectionLevel::Ordinal() const {
    switch (FBits) {
        case 1: return 0;
        case 0: return 1;
        case 3: return 2;
        default: return 3;
    }
}

// TotalCodewords and ECCodewords are taken from the L set alone, so this relies on all four sets
// of a version holding the same number of codewords.
TVersion::TVersion(int VersionNumber, std::vector<int> AlignmentPatternCenters, TECBlocks ECBlocks1,
                   TECBlocks ECBlocks2, TECBlocks ECBlocks3, TECBlocks ECBlocks4)
    : VersionNumber(VersionNumber),
      AlignmentPatternCenters(std::move(AlignmentPatternCenters)),
      ECBlocks{ECBlocks1, ECBlocks2, ECBlocks3, ECBlocks4},
      TotalCodewords(0),
      ECCodewords(ECBlocks1.GetECCodewordsPerBlock()) {
    // Each run adds its blocks times data plus error correction codewords; version 1 L gives 1 *
    // (19 + 7) = 26.
    for (const auto& run : ECBlocks1.GetECBlocks())
        TotalCodewords += run.GetCount() * (run.GetDataCodewords() + ECCodewords);
}

std::optional<TVersion> TVersion::GetVersionForNumber(int VersionNum) {
    // Out-of-range numbers are turned away before they can index the table.
    if (VersionNum < 1 || VersionNum > 40) return std::nullopt;
    const VersionRow& row = kVersionTable[VersionNum - 1];
    // The four sets are built in L, M, Q, H order, matching the constructor's parameters.
    return TVersion(row.version, row.alignmentCentres, MakeBlocks(row.levels[0]), MakeBlocks(row.levels[1]),
                    MakeBlocks(row.levels[2]), MakeBlocks(row.levels[3]));
}

std::optional<TVersion> TVersion::ChooseVersion(int NumInputBits, const TErrorCorrectionLevel& ecLevel) {
    // Bits are rounded up to bytes in 64-bit arithmetic so that adding 7 cannot overflow near
    // INT_MAX; 153 bits need (153 + 7) / 8 = 20 bytes.
    const int neededBytes = static_cast<int>((static_cast<long long>(NumInputBits) + 7) / 8);
    // Rows are in version order, so the first that fits is the smallest version.
    for (const VersionRow& row : kVersionTable) {
        const LevelRow& level = row.levels[ecLevel.Ordinal()];
        // A count2 of 0 adds nothing; at L, version 1 holds 19 bytes, so 152 bits fit it while 153
        // go to version 2 with 34.
        const int dataCodewords = level.count1 * level.data1 + level.count2 * level.data2;
        if (dataCodewords >= neededBytes) return GetVersionForNumber(row.version);
    }
    return std::nullopt;
}

// Any value other than M, Q and H, L included, gives L.
TErrorCorrectionLevel ErrorCorrectionLevelFor(TQRECLevel level) {
    switch (level) {
        case TQRECLevel::M: return TErrorCorrectionLevel::M();
        case TQRECLevel::Q: return TErrorCorrectionLevel::Q();
        case TQRECLevel::H: return TErrorCorrectionLevel::H();
        default: return TErrorCorrectionLevel::L();
    }
}

} // namespace plenquor
