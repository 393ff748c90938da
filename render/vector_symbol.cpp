/*
 * Draws the symbol with cairo in three layers: a background rectangle over the whole size, then
 * the dark modules as one path of outlines filled once in the look's colour and opacity, then the
 * logo as a premultiplied ARGB image. The bitmap is fitted to the size by scaling user space, so
 * outline corners given in module units land on the picture's grid. The logo takes the box
 * OutputLogoRect gives the raster picture. Each change to the cairo state is bracketed by save and
 * restore.
 */
#include "render/vector_symbol.h"

#include "render/geometry.h"
#include "render/module_outline.h"

#include <cstring>

namespace plenquor {
namespace {

// Maps the 0 to 255 channels and alpha onto cairo's 0 to 1 range.
void SetSourceColor(cairo_t* cr, TColor color, uint8_t alpha) {
    cairo_set_source_rgba(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0, alpha / 255.0);
}

// The logo as a cairo image, whose pixels are premultiplied by alpha.
cairo_surface_t* LogoSurface(const TRgbaImage& logo) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, logo.width, logo.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    // Cairo asks for a flush before its pixel memory is written directly and mark_dirty after, so
    // its caches stay in step with the new pixels.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < logo.height; ++y) {
        // Rows start a stride apart, which may be more than width × 4 bytes.
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int x = 0; x < logo.width; ++x) {
            const uint8_t* in = logo.at(x, y);
            const uint32_t alpha = in[3];
            // Rounded to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            const auto premultiplied = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
            out[x] = alpha << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 | premultiplied(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void DrawLogo(cairo_t* cr, const TRgbaImage& logo, TRect box) {
    cairo_surface_t* surface = LogoSurface(logo);
    cairo_save(cr);
    cairo_translate(cr, box.left, box.top);
    // One logo pixel becomes box.width() / logo.width units across and box.height() / logo.height
    // down, so the logo fills its box.
    cairo_scale(cr, static_cast<double>(box.width()) / logo.width, static_cast<double>(box.height()) / logo.height);
    cairo_rectangle(cr, 0, 0, logo.width, logo.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    // The raster picture repeats the resampled logo's pixels: no smoothing.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

} // namespace

void DrawSymbol(cairo_t* cr, const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, static_cast<double>(size.width), static_cast<double>(size.height));
    SetSourceColor(cr, look.background, look.backgroundAlpha);
    cairo_fill(cr);
    if (!bitmap.empty()) {
        cairo_save(cr);
        // A 29-module bitmap drawn 290 pixels wide gets 10 units per module.
        cairo_scale(cr, static_cast<double>(size.width) / bitmap.width, static_cast<double>(size.height) / bitmap.height);
        // Absolute corners put every module edge where the grid puts it: the
        // relative steps of rectangles would round each width on its own.
        for (const TModuleOutline& outline : DarkModuleOutlines(bitmap, look.background)) {
            cairo_move_to(cr, outline.front().x, outline.front().y);
            for (size_t i = 1; i < outline.size(); ++i) cairo_line_to(cr, outline[i].x, outline[i].y);
            cairo_close_path(cr);
        }
        // The path's points were taken under the scale and keep it after this restore, so only the
        // colour and fill below run in the unscaled space.
        cairo_restore(cr);
        SetSourceColor(cr, look.color, look.colorAlpha);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    if (const TRgbaImage* logo = look.ScaledLogoImage()) {
        DrawLogo(cr, *logo,
                 OutputLogoRect(static_cast<int>(size.width), static_cast<int>(size.height), logo->width, logo->height,
                                look.logoRatio));
    }
    cairo_restore(cr);
}

} // namespace plenquor
