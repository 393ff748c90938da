#pragma once
// The image data of a PNG file: every row as a filter type byte and the
// filtered bytes, compressed as one zlib stream.
#include "render/picture.h"
#include "render/picture_rows.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plenquor {

// Receives the zlib stream piece by piece, in order.
using TPngByteSink = std::function<void(const uint8_t* data, size_t size)>;

// A stretched symbol is rows equal to the row above, whose filtered bytes
// are all zeros: those are coded without looking at their bytes, and rows
// that say they repeat the row above are not even made. Only the rows that
// differ from the row above are filtered and searched for copies. The bytes
// depend only on the pixels, not on which rows said they repeat.
void CompressPngImageData(TPictureRows& rows, const TPngByteSink& sink);
void CompressPngImageData(const TRgbImage& image, const TPngByteSink& sink);

} // namespace plenquor
