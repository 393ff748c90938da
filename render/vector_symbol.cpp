// Stand-in until the real drawing lands: the dark modules as squares on a
// light background, without the logo.
#include "render/vector_symbol.h"

namespace plenquor {

void DrawSymbol(cairo_t* cr, const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size) {
    if (bitmap.empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, static_cast<double>(size.width), static_cast<double>(size.height));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_scale(cr, static_cast<double>(size.width) / bitmap.width, static_cast<double>(size.height) / bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (PixelColor(bitmap, x, y) != kWhite) cairo_rectangle(cr, x, y, 1, 1);
        }
    }
    cairo_set_source_rgb(cr, RedOf(look.color) / 255.0, GreenOf(look.color) / 255.0, BlueOf(look.color) / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace plenquor
