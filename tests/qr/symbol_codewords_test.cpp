#include "qr/symbol_codewords.h"

#include "qr/byte_matrix.h"
#include "qr/matrix_util.h"
#include "qr/version.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace plenquor {
namespace {

// Remainder bits after the last codeword, versions 1 to 40 (ISO/IEC 18004 Table 1).
constexpr int kRemainderBits[40] = {0, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3,
                                    4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0};

struct LevelCase {
    TQRECLevel level;
};

class SymbolCodewordsTest : public ::testing::TestWithParam<LevelCase> {};

// Every codeword has its eight modules, the blocks hold the codewords the
// version table gives them, and the leftover modules are the remainder bits.
TEST_P(SymbolCodewordsTest, EveryCodewordHasEightModulesInItsBlock) {
    const TQRECLevel level = GetParam().level;
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const TSymbolCodewords& layout = SymbolCodewords(v, level);
        const auto version = TVersion::GetVersionForNumber(v);
        const TECBlocks& blocks = version->GetECBlocksForLevel(ErrorCorrectionLevelFor(level));
        ASSERT_EQ(layout.side, 17 + 4 * v);
        ASSERT_EQ(static_cast<int>(layout.blockOf.size()), version->GetTotalCodewords());
        EXPECT_EQ(layout.blocks, blocks.GetNumBlocks());
        EXPECT_EQ(layout.ecCodewordsPerBlock, blocks.GetECCodewordsPerBlock());

        std::map<int, int> modulesOf;
        int remainder = 0;
        for (int y = 0; y < layout.side; ++y)
            for (int x = 0; x < layout.side; ++x) {
                const int codeword = layout.CodewordAt(x, y);
                if (codeword >= 0) ++modulesOf[codeword];
                if (codeword == TSymbolCodewords::kRemainderModule) ++remainder;
            }
        EXPECT_EQ(remainder, kRemainderBits[v - 1]);
        ASSERT_EQ(static_cast<int>(modulesOf.size()), version->GetTotalCodewords());
        for (const auto& [codeword, modules] : modulesOf) ASSERT_EQ(modules, 8) << "codeword " << codeword;

        std::map<int, int> codewordsOfBlock;
        for (const int block : layout.blockOf) ++codewordsOfBlock[block];
        std::multiset<int> expected, found;
        for (const TECB& run : blocks.GetECBlocks())
            for (int i = 0; i < run.GetCount(); ++i)
                expected.insert(run.GetDataCodewords() + blocks.GetECCodewordsPerBlock());
        for (const auto& [block, count] : codewordsOfBlock) found.insert(count);
        EXPECT_EQ(found, expected);
    }
}

// The function modules are exactly the cells the matrix builder sets before
// the data: its own walk leaves them alone.
TEST_P(SymbolCodewordsTest, FunctionModulesAreTheBuildersPatterns) {
    const TQRECLevel level = GetParam().level;
    for (const int v : {1, 2, 6, 7, 14, 21, 40}) {
        const TSymbolCodewords& layout = SymbolCodewords(v, level);
        TByteMatrix matrix(layout.side, layout.side);
        matrix.Clear(255);
        TMatrixUtil builder;
        builder.PlaceFunctionPatterns(v, matrix);
        builder.PlaceFormatInfo(ErrorCorrectionLevelFor(level), 3, matrix);
        builder.PlaceVersionInfo(v, matrix);
        for (int y = 0; y < layout.side; ++y)
            for (int x = 0; x < layout.side; ++x)
                ASSERT_EQ(layout.IsFunctionModule(x, y), matrix.Get(x, y) != -1) << v << ": " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SymbolCodewordsTest,
                         ::testing::Values(LevelCase{TQRECLevel::L}, LevelCase{TQRECLevel::M},
                                           LevelCase{TQRECLevel::Q}, LevelCase{TQRECLevel::H}));

// The first data codeword starts at the bottom right, as placement begins there.
TEST(SymbolCodewords, PlacementStartsAtTheBottomRight) {
    const TSymbolCodewords& layout = SymbolCodewords(1, TQRECLevel::H);
    EXPECT_EQ(layout.CodewordAt(20, 20), 0);
    EXPECT_EQ(layout.CodewordAt(19, 17), 0);
    EXPECT_EQ(layout.CodewordAt(20, 16), 1);
    EXPECT_TRUE(layout.IsFunctionModule(6, 10));  // timing
    EXPECT_EQ(layout.CorrectablePerBlock(), 8);   // 17 error correction codewords
}

} // namespace
} // namespace plenquor
