#pragma once
#include "core/byte_sink.h"
#include "render/picture.h"

namespace plenquor {

// Writes the picture as a GIF of one frame with a palette of at most 256
// colours (see ReduceToPalette). Throws FileError naming the file on failure.
void WriteGif(const TRgbImage& image, TByteSink& out);

} // namespace plenquor
