#include "qr/mask_util.h"

#include <cstdlib>
#include <vector>

namespace plenquor {
namespace {

// Run penalty of one line.
int LineRunPenalty(const uint8_t* line, int length) {
    int penalty = 0;
    int run = 1;
    for (int i = 1; i < length; ++i) {
        if (line[i] == line[i - 1]) {
            ++run;
        } else {
            if (run >= 5) penalty += 3 + (run - 5);
            run = 1;
        }
    }
    if (run >= 5) penalty += 3 + (run - 5);
    return penalty;
}

// Finder-like penalty of one line. A sliding window of the last 15 cells
// finds, at the cell where each becomes visible, the pattern 1011101 with
// four light cells after it (11 cells), with four before it (11 cells), and
// with both (15 cells); an occurrence counts once, whichever sides hold.
int LineFinderPenalty(const uint8_t* line, int length) {
    constexpr uint32_t kLightAfter = 0b10111010000;
    constexpr uint32_t kLightBefore = 0b00001011101;
    constexpr uint32_t kLightBoth = 0b000010111010000;
    int occurrences = 0;
    uint32_t window = 0;
    for (int j = 0; j < length; ++j) {
        window = ((window << 1) | line[j]) & 0x7FFF;
        if (j >= 10) {
            occurrences += (window & 0x7FF) == kLightAfter;
            occurrences += (window & 0x7FF) == kLightBefore;
        }
        if (j >= 14) occurrences -= window == kLightBoth;
    }
    return 40 * occurrences;
}

// The matrix with rows and columns swapped, so columns scan like rows.
std::vector<uint8_t> Transposed(const TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    const uint8_t* cells = Matrix.Data();
    std::vector<uint8_t> t(static_cast<size_t>(s) * s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) t[static_cast<size_t>(x) * s + y] = cells[static_cast<size_t>(y) * s + x];
    return t;
}

template <typename LinePenalty>
int RowsAndColumns(const TByteMatrix& Matrix, const std::vector<uint8_t>& transposed, LinePenalty linePenalty) {
    const int s = Matrix.Width();
    int penalty = 0;
    for (int y = 0; y < s; ++y) penalty += linePenalty(Matrix.Data() + static_cast<size_t>(y) * s, s);
    for (int x = 0; x < s; ++x) penalty += linePenalty(transposed.data() + static_cast<size_t>(x) * s, s);
    return penalty;
}

} // namespace

int RunPenalty(const TByteMatrix& Matrix) { return RowsAndColumns(Matrix, Transposed(Matrix), LineRunPenalty); }

int BlockPenalty(const TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    const uint8_t* cells = Matrix.Data();
    int penalty = 0;
    for (int y = 0; y + 1 < s; ++y) {
        const uint8_t* row = cells + static_cast<size_t>(y) * s;
        const uint8_t* next = row + s;
        int blocks = 0;
        for (int x = 0; x + 1 < s; ++x)
            blocks += (row[x] == row[x + 1]) & (next[x] == next[x + 1]) & (row[x] == next[x]);
        penalty += 3 * blocks;
    }
    return penalty;
}

int FinderLikePenalty(const TByteMatrix& Matrix) {
    return RowsAndColumns(Matrix, Transposed(Matrix), LineFinderPenalty);
}

int BalancePenalty(const TByteMatrix& Matrix) {
    const long long total = static_cast<long long>(Matrix.Width()) * Matrix.Height();
    const uint8_t* cells = Matrix.Data();
    long long dark = 0;
    for (long long i = 0; i < total; ++i) dark += cells[i] == 1;
    // k = trunc(|100 * dark / total - 50| / 5), in exact integer arithmetic.
    const long long k = std::llabs(100 * dark - 50 * total) / (5 * total);
    return static_cast<int>(10 * k);
}

int MaskPenalty(const TByteMatrix& Matrix) {
    const std::vector<uint8_t> transposed = Transposed(Matrix);
    return RowsAndColumns(Matrix, transposed, LineRunPenalty) + BlockPenalty(Matrix) +
           RowsAndColumns(Matrix, transposed, LineFinderPenalty) + BalancePenalty(Matrix);
}

int LowestPenaltyMask(const std::array<int, 8>& Scores) {
    int best = -1;
    int lowest = 2147483647;
    for (int mask = 0; mask < 8; ++mask) {
        if (Scores[mask] < lowest) {
            best = mask;
            lowest = Scores[mask];
        }
    }
    return best;
}

} // namespace plenquor
