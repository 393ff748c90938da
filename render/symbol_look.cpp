#include "render/symbol_look.h"

namespace plenquor {

TPictureSize TSymbolLook::OutputSizeFor(const TRgbImage& bitmap) const {
    return OutputSize(size.mode, size.width, size.height, size.pixelsPerModule, bitmap.width, bitmap.height);
}

} // namespace plenquor
