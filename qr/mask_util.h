#pragma once
// The eight data mask patterns and the four penalty rules that decide which
// of them a symbol uses.
#include <array>

#include "qr/byte_matrix.h"

namespace plenquor {

class TMaskUtil {
public:
    // True when mask MaskPattern (0..7) inverts the module at column X, row Y.
    static bool GetDataMaskBit(int MaskPattern, int X, int Y) {
        switch (MaskPattern) {
            case 0: return (X + Y) % 2 == 0;
            case 1: return Y % 2 == 0;
            case 2: return X % 3 == 0;
            case 3: return (X + Y) % 3 == 0;
            case 4: return (X / 3 + Y / 2) % 2 == 0;
            case 5: return (X * Y) % 2 + (X * Y) % 3 == 0;
            case 6: return ((X * Y) % 2 + (X * Y) % 3) % 2 == 0;
            default: return ((X + Y) % 2 + (X * Y) % 3) % 2 == 0;
        }
    }
};

// Penalty rules, each over the whole square matrix of 0/1 cells (function
// patterns included, quiet zone not part of it).
// Every maximal run of n >= 5 equal modules in a row or column: 3 + (n - 5).
int RunPenalty(const TByteMatrix& Matrix);
// Every 2 x 2 square of equal modules, overlapping ones included: 3.
int BlockPenalty(const TByteMatrix& Matrix);
// 1011101 with four light modules inside the symbol before or after it: 40,
// once per direction.
int FinderLikePenalty(const TByteMatrix& Matrix);
// 10 points for every full 5 % that the dark share lies away from 50 %.
int BalancePenalty(const TByteMatrix& Matrix);
int MaskPenalty(const TByteMatrix& Matrix);

// The mask with the lowest score; only a strictly lower score replaces the
// best so far, so a tie goes to the lower mask number.
int LowestPenaltyMask(const std::array<int, 8>& Scores);

} // namespace plenquor
