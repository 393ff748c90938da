#include "qr/mask_util.h"

#include <cstdlib>

namespace plenquor {
namespace {

// Run penalty of one line of `length` cells, `stride` apart.
int LineRunPenalty(const uint8_t* line, int length, int stride) {
    int penalty = 0;
    int run = 1;
    for (int i = 1; i < length; ++i) {
        if (line[i * stride] == line[(i - 1) * stride]) {
            ++run;
        } else {
            if (run >= 5) penalty += 3 + (run - 5);
            run = 1;
        }
    }
    if (run >= 5) penalty += 3 + (run - 5);
    return penalty;
}

// Finder-like penalty of one line: the pattern 1011101 starting at i, with
// four light cells after it or before it, both inside the line.
int LineFinderPenalty(const uint8_t* line, int length, int stride) {
    auto at = [&](int i) { return line[i * stride]; };
    auto allLight = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (at(i) != 0) return false;
        return true;
    };
    int penalty = 0;
    for (int i = 0; i + 6 < length; ++i) {
        if (at(i) == 1 && at(i + 1) == 0 && at(i + 2) == 1 && at(i + 3) == 1 && at(i + 4) == 1 && at(i + 5) == 0 &&
            at(i + 6) == 1) {
            if ((i + 10 < length && allLight(i + 7, i + 10)) || (i - 4 >= 0 && allLight(i - 4, i - 1))) penalty += 40;
        }
    }
    return penalty;
}

} // namespace

int RunPenalty(const TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    const uint8_t* cells = Matrix.Data();
    int penalty = 0;
    for (int y = 0; y < s; ++y) penalty += LineRunPenalty(cells + y * s, s, 1);
    for (int x = 0; x < s; ++x) penalty += LineRunPenalty(cells + x, s, s);
    return penalty;
}

int BlockPenalty(const TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    const uint8_t* cells = Matrix.Data();
    int penalty = 0;
    for (int y = 0; y + 1 < s; ++y) {
        const uint8_t* row = cells + y * s;
        const uint8_t* next = row + s;
        for (int x = 0; x + 1 < s; ++x) {
            const uint8_t v = row[x];
            if (v == row[x + 1] && v == next[x] && v == next[x + 1]) penalty += 3;
        }
    }
    return penalty;
}

int FinderLikePenalty(const TByteMatrix& Matrix) {
    const int s = Matrix.Width();
    const uint8_t* cells = Matrix.Data();
    int penalty = 0;
    for (int y = 0; y < s; ++y) penalty += LineFinderPenalty(cells + y * s, s, 1);
    for (int x = 0; x < s; ++x) penalty += LineFinderPenalty(cells + x, s, s);
    return penalty;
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
    return RunPenalty(Matrix) + BlockPenalty(Matrix) + FinderLikePenalty(Matrix) + BalancePenalty(Matrix);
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
