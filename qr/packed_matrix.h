#pragma once
// A module matrix packed 64 modules to a word, held both by rows and by
// columns, so the mask trials can lay a mask over a whole line and score
// the penalty rules with word operations. Gives the same scores as the
// rules in mask_util.h on the unpacked matrix.
#include <array>
#include <cstdint>
#include <vector>

#include "qr/byte_matrix.h"

namespace plenquor {

class TPackedMatrix {
public:
    static constexpr int kWords = 3;  // 192 modules, enough for the 177 of version 40
    using Line = std::array<uint64_t, kWords>;

    // Side x Side modules, all light.
    explicit TPackedMatrix(int Side);
    // Dark where the cell holds 1; when Value is given, set where the cell holds Value.
    explicit TPackedMatrix(const TByteMatrix& Matrix, int Value = 1);

    // Each cell of Matrix (of the same side) becomes 1 where dark, else 0.
    void CopyTo(TByteMatrix& Matrix) const;
    bool IsDark(int X, int Y) const { return (Rows[Y][X >> 6] >> (X & 63)) & 1; }

    int Side() const { return FSide; }
    void Set(int X, int Y, bool Dark);

    std::vector<Line> Rows;
    std::vector<Line> Columns;

private:
    void FillColumnsFromRows();

    int FSide;
};

// Run, block, finder-like and balance penalties of a packed matrix.
int PackedMaskPenalty(const TPackedMatrix& Matrix);

// Out becomes Base (a symbol laid out under mask 0) with mask 0 replaced by
// MaskPattern on the cells marked in DataCells. Format cells are left as
// they are in Base.
void SwapMask(const TPackedMatrix& Base, const TPackedMatrix& DataCells, int MaskPattern, TPackedMatrix& Out);

// Row Y / column X of mask MaskPattern as a packed line (1 = inverted).
const TPackedMatrix::Line& PackedMaskRow(int MaskPattern, int Y);
const TPackedMatrix::Line& PackedMaskColumn(int MaskPattern, int X);

} // namespace plenquor
