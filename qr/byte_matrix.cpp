/*
 * Allocates the zero-filled row-major byte grid, and Clear sets every cell to one value.
 */
#include "qr/byte_matrix.h"

#include <algorithm>

namespace plenquor {

TByteMatrix::TByteMatrix(int Width, int Height)
    : Bytes(static_cast<size_t>(Width) * Height, 0), FWidth(Width), FHeight(Height) {}

void TByteMatrix::Clear(uint8_t Value) { std::fill(Bytes.begin(), Bytes.end(), Value); }

} // namespace plenquor
