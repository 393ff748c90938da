/*
 * Tests the symbol layout of TMatrixUtil, the mask penalty rules, the bit-packed TPackedMatrix and
 * mask selection. Layout tests start from a matrix cleared to 255, which reads back as -1, so
 * cells no pattern touches can be told apart from light (0) and dark (1) ones. Penalties are
 * scored by separate rule functions on byte matrices and by PackedMaskPenalty on packed rows and
 * columns, and both must give the same total. The last test rebuilds all eight masked symbols from
 * the encoder's own codewords and checks that EncodeText kept the first one with the lowest
 * penalty.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qr/encoder.h"
#include "qr/mask_util.h"
#include "qr/matrix_util.h"
#include "qr/packed_matrix.h"
#include "tests/qr/bit_string.h"

namespace plenquor {
namespace {

using testing::BitString;

TByteMatrix FunctionPatterns(int version) {
    // 17 + 4 * version modules a side: 21 for version 1, 45 for version 7.
    const int side = 17 + 4 * version;
    TByteMatrix m(side, side);
    m.Clear(255);
    TMatrixUtil util;
    util.PlaceFunctionPatterns(version, m);
    EXPECT_FALSE(util.MatrixUtilError());
    return m;
}

// A square matrix from rows of '1' (dark) and '0' (light).
TByteMatrix FromRows(const std::vector<std::string>& rows) {
    // Row y of the strings is row y of the matrix, so rows[y][x] is cell (x, y).
    const int side = static_cast<int>(rows.size());
    TByteMatrix m(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) m.SetBoolean(x, y, rows[y][x] == '1');
    return m;
}

TEST(MatrixUtil, FormatStringsAtLevelL) {
    // The 15 format bits for level L with each mask; mask 4's string is the one XORed in the
    // bit-array tests.
    const char* expected[8] = {"111011111000100", "111001011110011", "111110110101010", "111100010011101",
                               "110011000101111", "110001100011000", "110110001000001", "110100101110110"};
    for (int mask = 0; mask < 8; ++mask) {
        TMatrixUtil util;
        EXPECT_EQ(BitString(util.MakeFormatBits(TErrorCorrectionLevel::L(), mask)), expected[mask]) << mask;
    }
}

TEST(MatrixUtil, VersionStrings) {
    // 18 version bits, placed only from version 7 on.
    const struct { int version; const char* bits; } cases[] = {
        {7, "000111110010010100"}, {8, "001000010110111100"}, {40, "101000110001101001"}};
    for (const auto& c : cases) {
        TMatrixUtil util;
        EXPECT_EQ(BitString(util.MakeVersionBits(c.version)), c.bits) << c.version;
    }
    for (int version = 1; version <= 6; ++version) {
        TByteMatrix m(17 + 4 * version, 17 + 4 * version);
        m.Clear(255);
        TMatrixUtil().PlaceVersionInfo(version, m);
        // Below version 7 nothing is written, so the corner block cell stays unset.
        EXPECT_EQ(m.Get(0, m.Height() - 11), -1) << version;
    }
}

TEST(MatrixUtil, VersionInformationBlocksReadBothWays) {
    TByteMatrix m(45, 45);
    m.Clear(255);
    TMatrixUtil().PlaceVersionInfo(7, m);
    const std::string bits = "000111110010010100";
    // The last character of the string is placed first, at (0, 34) and mirrored at (34, 0); the
    // index then counts down across the two 6 x 3 blocks.
    int index = 17;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j, --index) {
            EXPECT_EQ(m.Get(i, 45 - 11 + j), bits[index] - '0');
            EXPECT_EQ(m.Get(45 - 11 + j, i), bits[index] - '0');
        }
}

TEST(MatrixUtil, VersionOneLayout) {
    const TByteMatrix m = FunctionPatterns(1);
    // The timing patterns in row 6 and column 6 alternate from dark at module 8.
    const int timing[] = {1, 0, 1, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.Get(8 + i, 6), timing[i]);
        EXPECT_EQ(m.Get(6, 8 + i), timing[i]);
    }
    // For version 1 the dark module sits at (8, 4 * 1 + 9) = (8, 13).
    EXPECT_EQ(m.Get(8, 13), 1);  // dark module
    EXPECT_EQ(m.Get(10, 10), -1);  // no alignment pattern: the centre stays for data
    EXPECT_EQ(m.Get(0, 0), 1);
    EXPECT_EQ(m.Get(7, 7), 0);
}

TEST(MatrixUtil, VersionSevenHasSixAlignmentPatterns) {
    const TByteMatrix m = FunctionPatterns(7);
    // Version 7 centres are 6, 22 and 38; of the 9 combinations the three on finder corners are
    // skipped, leaving 6.
    const int centres[] = {6, 22, 38};
    int placed = 0;
    for (int y : centres)
        for (int x : centres) {
            const bool onFinder = (x == 6 && y == 6) || (x == 38 && y == 6) || (x == 6 && y == 38);
            if (onFinder) continue;
            ++placed;
            // Dark centre, light ring at distance 1, dark ring at distance 2.
            EXPECT_EQ(m.Get(x, y), 1);
            EXPECT_EQ(m.Get(x - 1, y), 0);
            EXPECT_EQ(m.Get(x + 1, y + 1), 0);
            EXPECT_EQ(m.Get(x - 2, y - 2), 1);
            EXPECT_EQ(m.Get(x + 2, y), 1);
        }
    EXPECT_EQ(placed, 6);
}

TEST(MatrixUtil, FirstCodewordBitLandsBottomRight) {
    for (int mask = 0; mask < 8; ++mask) {
        for (bool first : {false, true}) {
            TBitArray bits;
            bits.AppendBit(first);
            // 26 codewords, the whole of version 1, so the matrix fills without leftover bits.
            for (int i = 1; i < 26 * 8; ++i) bits.AppendBit(i % 3 == 0);
            TByteMatrix m(21, 21);
            TMatrixUtil util;
            util.BuildMatrix(bits, TErrorCorrectionLevel::L(), 1, mask, m);
            EXPECT_FALSE(util.MatrixUtilError());
            // Data placement starts at the bottom right corner, where the module is the first bit
            // XOR the mask bit there.
            EXPECT_EQ(m.Get(20, 20), (first != TMaskUtil::GetDataMaskBit(mask, 20, 20)) ? 1 : 0);
        }
    }
}

TEST(MatrixUtil, WrongNumberOfDataBitsSetsTheFlag) {
    TBitArray tooFew;
    tooFew.AppendBits(0xAB, 8);
    TByteMatrix m(21, 21);
    TMatrixUtil util;
    util.BuildMatrix(tooFew, TErrorCorrectionLevel::L(), 1, 0, m);
    EXPECT_FALSE(util.MatrixUtilError());  // missing bits are remainder bits, filled with 0

    TBitArray tooMany;
    // 27 codewords where version 1 holds 26 sets the flag.
    for (int i = 0; i < 27 * 8; ++i) tooMany.AppendBit(true);
    TMatrixUtil util2;
    util2.BuildMatrix(tooMany, TErrorCorrectionLevel::L(), 1, 0, m);
    EXPECT_TRUE(util2.MatrixUtilError());
}

TEST(MaskPenalty, BalancePenaltyFigures) {
    const struct { int dark; int penalty; } cases[] = {
        {549, 0}, {551, 10}, {449, 10}, {451, 0}, {351, 20}, {349, 30}, {0, 100}, {1000, 100}, {500, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dark);
        TByteMatrix m(100, 10);  // 1000 modules: P = dark / 10
        // Cells are filled row by row, 100 to a row.
        for (int i = 0; i < c.dark; ++i) m.SetBoolean(i % 100, i / 100, true);
        EXPECT_EQ(BalancePenalty(m), c.penalty);
    }
}

// An 11 x 11 matrix whose first row is given and whose other rows form a
// checkerboard, which adds no run, block or finder-like penalty of its own.
TByteMatrix FirstRowOverCheckerboard(const std::string& first) {
    // Rows alternate so that no two neighbours match, vertically or horizontally.
    std::vector<std::string> rows{first};
    for (int y = 1; y < 11; ++y) rows.push_back(y % 2 == 1 ? "01010101010" : "10101010101");
    return FromRows(rows);
}

TEST(MaskPenalty, RulesOnSmallMatrices) {
    // A run of 5 scores 3 and there are 5 rows and 5 columns: 30. The 16 2 x 2 blocks score 3
    // each: 48.
    EXPECT_EQ(RunPenalty(FromRows({"11111", "11111", "11111", "11111", "11111"})), 30);
    EXPECT_EQ(BlockPenalty(FromRows({"11111", "11111", "11111", "11111", "11111"})), 48);
    const TByteMatrix sixInARow = FromRows({"111111", "010101", "101010", "010101", "101010", "010101"});
    // A run of 6 scores 3 + 1 = 4; the checkerboard rows add no 2 x 2 block.
    EXPECT_EQ(RunPenalty(sixInARow), 4);
    EXPECT_EQ(BlockPenalty(sixInARow), 0);
}

TEST(MaskPenalty, FinderLikePatterns) {
    // 1011101 scores 40 with four light modules on one side inside the symbol. Modules past the
    // edge do not count as light, and three light modules are not enough.
    const struct { const char* name; const char* firstRow; int penalty; } cases[] = {
        {"four light modules after", "10111010000", 40},
        {"four light modules before", "00001011101", 40},
        {"light modules outside the symbol do not count", "01011101010", 0},
        {"only three light modules after", "01011101000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TByteMatrix m = FirstRowOverCheckerboard(c.firstRow);
        EXPECT_EQ(FinderLikePenalty(m), c.penalty);
        EXPECT_EQ(RunPenalty(m), 0);
        EXPECT_EQ(BlockPenalty(m), 0);
    }
}

TEST(MaskPenalty, FinderLikeScoresOncePerDirection) {
    // Light on both sides of the pattern scores once; the same pattern down a
    // column scores once more.
    std::vector<std::string> rows(15, std::string(15, '0'));
    // Pattern with four light modules on both sides, across row 0 and down column 14: 40 each, 80
    // in all.
    rows[0] = "000010111010000";
    for (int y = 0; y < 15; ++y) rows[y][14] = "000010111010000"[y];
    EXPECT_EQ(FinderLikePenalty(FromRows(rows)), 80);
}

TEST(MaskPenalty, PackedScoresEqualTheRulesOnBytes) {
    // Sizes around the 64-module word boundaries; random cells with a bias
    // so runs, blocks and finder-like patterns all occur.
    std::mt19937 rng(20261213);
    // Sides around 64 and 128, the word boundaries of the packing, up to 177; the fixed seed keeps
    // the cells the same on every run.
    for (int side : {7, 11, 21, 25, 57, 63, 64, 65, 66, 127, 128, 129, 177}) {
        for (int darkPercent : {0, 10, 50, 70, 100}) {
            SCOPED_TRACE(std::to_string(side) + " modules, " + std::to_string(darkPercent) + "% dark");
            TByteMatrix m(side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) m.SetBoolean(x, y, static_cast<int>(rng() % 100) < darkPercent);
            // Matrices of side 15 or more get a finder-like run in row 3 and in column 2, so that
            // rule always scores something.
            if (side >= 15) {  // a finder-like run with light on both sides, across and down
                const char* pattern = "000010111010000";
                for (int i = 0; i < 15; ++i) {
                    m.SetBoolean(side - 15 + i, 3, pattern[i] == '1');
                    m.SetBoolean(2, side - 15 + i, pattern[i] == '1');
                }
            }
            // The packed score must equal the total of the rules on bytes.
            EXPECT_EQ(PackedMaskPenalty(TPackedMatrix(m)), MaskPenalty(m));
        }
    }
}

// The packed rows and columns, and the bytes back from them, against the
// cells, for sides around the word boundaries and each value packed.
TEST(PackedMatrix, RowsColumnsAndBytesMatchTheCells) {
    // Cells are 0, 1 or 255, so packing by value must tell all three apart.
    std::mt19937 rng(20261214);
    for (int side : {1, 7, 15, 16, 17, 21, 31, 33, 47, 49, 63, 64, 65, 80, 127, 128, 129, 177, 192}) {
        TByteMatrix m(side, side);
        const uint8_t values[] = {0, 1, 255};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) m.SetInteger(x, y, values[rng() % 3]);
        for (const int wanted : {1, 255}) {
            SCOPED_TRACE(std::to_string(side) + " modules, value " + std::to_string(wanted));
            // Only cells equal to wanted become set bits.
            const TPackedMatrix packed(m, wanted);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // Get returns 255 as -1, so the & 0xFF is needed to compare it with wanted.
                    const bool set = (m.Get(x, y) & 0xFF) == wanted;
                    ASSERT_EQ(packed.IsDark(x, y), set) << x << "," << y;
                    // Column x keeps cell y in word y >> 6 at bit y & 63.
                    ASSERT_EQ(((packed.Columns[x][y >> 6] >> (y & 63)) & 1) != 0, set) << x << "," << y;
                }
            for (int i = 0; i < side; ++i)
                for (int w = 0; w < TPackedMatrix::kWords; ++w) {
                    // past is the number of valid bits in word w. For side 65 and w = 1 only bit 0
                    // may be set; for w = 2, past is -63, so the whole word must be clear.
                    const int past = side - 64 * w;  // bits past the side stay clear
                    const uint64_t outside = past >= 64 ? 0 : (past <= 0 ? ~0ull : ~((1ull << past) - 1));
                    ASSERT_EQ(packed.Rows[i][w] & outside, 0u) << "row " << i;
                    ASSERT_EQ(packed.Columns[i][w] & outside, 0u) << "column " << i;
                }
            if (wanted == 1) {
                TByteMatrix back(side, side);
                // CopyTo writes 1 for set bits and 0 for the rest, so 255 cells come back as 0.
                packed.CopyTo(back);
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x) ASSERT_EQ(back.Get(x, y), m.Get(x, y) == 1 ? 1 : 0);
            }
        }
    }
}

TEST(MaskSelection, LowestPenaltyWinsAndTiesGoToTheLowerMask) {
    // The lowest penalty wins; on a tie the first index is taken, as 1 wins over 3.
    EXPECT_EQ(LowestPenaltyMask({5, 5, 5, 5, 5, 5, 5, 5}), 0);
    EXPECT_EQ(LowestPenaltyMask({9, 3, 7, 3, 8, 8, 8, 8}), 1);
    EXPECT_EQ(LowestPenaltyMask({9, 9, 9, 9, 9, 9, 9, 2}), 7);
}

TEST(MaskSelection, AgreesWithEightFullBuilds) {
    // The chosen mask is the first with the lowest penalty among eight
    // complete symbols built from scratch, and the final matrix is that one.
    const std::u16string texts[] = {u"01234567", u"HELLO WORLD", u"https://example.com/plenquor?id=42",
                                    std::u16string(300, u'q') + u"\u20AC", std::u16string(1200, u'9')};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.size());
        TEncoder encoder;
        TQRCode code;
        encoder.EncodeText(text, 0, TErrorCorrectionLevel::L(), code);

        TEncoder again;
        TQRCode dataOnly;
        // Same pipeline as EncodeText: data codewords, then interleaving with total codewords,
        // data = total - EC, and the number of blocks.
        const TBitArray codewords = again.BuildDataCodewords(text, 0, TErrorCorrectionLevel::L(), dataOnly);
        const auto version = TVersion::GetVersionForNumber(code.Version());
        const auto& blocks = version->GetECBlocksForLevel(TErrorCorrectionLevel::L());
        const TBitArray finalBits =
            again.InterleaveBlocks(codewords, version->GetTotalCodewords(),
                                   version->GetTotalCodewords() - blocks.GetTotalECCodewords(), blocks.GetNumBlocks());
        const int side = version->GetDimensionForVersion();
        int best = -1, lowest = 0;
        for (int mask = 0; mask < 8; ++mask) {
            TByteMatrix m(side, side);
            TMatrixUtil util;
            util.BuildMatrix(finalBits, TErrorCorrectionLevel::L(), code.Version(), mask, m);
            const int score = MaskPenalty(m);
            // A strict < keeps the earlier mask on ties, the rule EncodeText must follow.
            if (best < 0 || score < lowest) {
                best = mask;
                lowest = score;
            }
            if (mask == code.MaskPattern()) {
                ASSERT_NE(code.Matrix(), nullptr);
                // The stored symbol must be, module for module, the build for the chosen mask.
                EXPECT_TRUE(std::equal(m.Data(), m.Data() + side * side, code.Matrix()->Data()));
            }
        }
        EXPECT_EQ(code.MaskPattern(), best);
        EXPECT_FALSE(encoder.EncoderError());
        EXPECT_FALSE(encoder.MatrixUtilError());
    }
}

} // namespace
} // namespace plenquor
