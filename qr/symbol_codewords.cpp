#include "qr/symbol_codewords.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "qr/byte_matrix.h"
#include "qr/encoder.h"
#include "qr/matrix_util.h"
#include "qr/version.h"

namespace plenquor {
namespace {

// The block of each codeword in the order InterleaveBlocks writes them: the
// data codewords one from each block in turn (the short blocks run out
// first), then the error correction codewords the same way.
std::vector<int> BlocksInPlacementOrder(int totalCodewords, int dataCodewords, int blocks) {
    TEncoder encoder;
    std::vector<int> dataSize(blocks);
    int ecSize = 0;
    int largestData = 0;
    for (int b = 0; b < blocks; ++b) {
        encoder.GetBlockSizes(totalCodewords, dataCodewords, blocks, b, dataSize[b], ecSize);
        largestData = std::max(largestData, dataSize[b]);
    }
    std::vector<int> order;
    order.reserve(totalCodewords);
    for (int i = 0; i < largestData; ++i)
        for (int b = 0; b < blocks; ++b)
            if (i < dataSize[b]) order.push_back(b);
    for (int i = 0; i < ecSize; ++i)
        for (int b = 0; b < blocks; ++b) order.push_back(b);
    return order;
}

TSymbolCodewords MakeSymbolCodewords(int versionNumber, TQRECLevel level) {
    const auto version = TVersion::GetVersionForNumber(versionNumber);
    const TErrorCorrectionLevel ecLevel = ErrorCorrectionLevelFor(level);
    const TECBlocks& blockSet = version->GetECBlocksForLevel(ecLevel);
    TSymbolCodewords result;
    result.version = versionNumber;
    result.side = version->GetDimensionForVersion();
    result.ecCodewordsPerBlock = blockSet.GetECCodewordsPerBlock();
    result.blocks = blockSet.GetNumBlocks();
    const int total = version->GetTotalCodewords();
    result.blockOf = BlocksInPlacementOrder(total, total - blockSet.GetTotalECCodewords(), result.blocks);

    // The function patterns as the matrix builder lays them, with the
    // format and version information; what stays unset carries data.
    TByteMatrix matrix(result.side, result.side);
    matrix.Clear(255);
    TMatrixUtil layout;
    layout.PlaceFunctionPatterns(versionNumber, matrix);
    layout.PlaceFormatInfo(ecLevel, 0, matrix);
    layout.PlaceVersionInfo(versionNumber, matrix);
    result.codewordAt.assign(static_cast<size_t>(result.side) * result.side, TSymbolCodewords::kFunctionModule);
    int bit = 0;
    TMatrixUtil::ForEachDataCell(matrix, [&](int x, int y) {
        const int codeword = bit++ / 8;
        result.codewordAt[static_cast<size_t>(y) * result.side + x] =
            codeword < total ? codeword : TSymbolCodewords::kRemainderModule;
    });
    return result;
}

using TLevelLayouts = std::array<TSymbolCodewords, 40>;

const TLevelLayouts& LayoutsOf(TQRECLevel level) {
    static std::array<std::once_flag, 4> made;
    static std::array<TLevelLayouts, 4> layouts;
    const auto index = static_cast<size_t>(level);
    std::call_once(made[index], [&] {
        for (int v = 1; v <= 40; ++v) layouts[index][v - 1] = MakeSymbolCodewords(v, level);
    });
    return layouts[index];
}

} // namespace

const TSymbolCodewords& SymbolCodewords(int version, TQRECLevel level) {
    return LayoutsOf(level).at(static_cast<size_t>(version - 1));
}

} // namespace plenquor
