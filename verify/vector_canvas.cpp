/*
 * Prepares a white cairo RGB surface sized from a vector document's stated size and converts what
 * gets drawn on it to grey. The constructor picks the pixel size and sets a cairo scale, so
 * renderers draw in the document's own units through context(). Gray then reads the surface's
 * memory back.
 */
#include "verify/vector_canvas.h"

#include "verify/picture_decode_error.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace plenquor {

TVectorCanvas::TVectorCanvas(double width, double height, const char* formatName) {
    // The negated test also rejects NaN.
    if (!(width >= 1 && height >= 1 && width <= 1e7 && height <= 1e7)) FailDecoding(formatName, "it has no usable size");
    const double longer = std::max(width, height);
    double scale = 1;
    // A small document grows by the whole factor that brings its longer side to at least kMinSide.
    // A large one shrinks so that its longer side becomes kMaxSide.
    if (longer < kMinSide) scale = std::ceil(kMinSide / longer);
    if (longer > kMaxSide) scale = kMaxSide / longer;
    FWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    FHeight = std::max(1, static_cast<int>(std::lround(height * scale)));

    FSurface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, FWidth, FHeight));
    FContext.reset(cairo_create(FSurface.get()));
    if (cairo_status(FContext.get()) != CAIRO_STATUS_SUCCESS)
        FailDecoding(formatName, cairo_status_to_string(cairo_status(FContext.get())));
    cairo_set_source_rgb(FContext.get(), 1, 1, 1);  // paper
    cairo_paint(FContext.get());
    // Scaling by the rounded size over the stated size makes the document fill the surface exactly
    // on each axis.
    cairo_scale(FContext.get(), FWidth / width, FHeight / height);
}

TGrayPicture TVectorCanvas::Gray() const {
    // Flushing makes cairo's pending drawing visible in the memory read below.
    cairo_surface_flush(FSurface.get());
    const unsigned char* data = cairo_image_surface_get_data(FSurface.get());
    const int stride = cairo_image_surface_get_stride(FSurface.get());
    TGrayPicture picture;
    picture.width = FWidth;
    picture.height = FHeight;
    picture.pixels.resize(static_cast<size_t>(FWidth) * FHeight);
    for (int y = 0; y < FHeight; ++y) {
        // RGB24 keeps each pixel as a native 32-bit word 0xXXRRGGBB.
        const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * y);
        uint8_t* out = picture.row(y);
        for (int x = 0; x < FWidth; ++x)
            out[x] = GrayOf(static_cast<uint8_t>(in[x] >> 16), static_cast<uint8_t>(in[x] >> 8),
                            static_cast<uint8_t>(in[x]));
    }
    return picture;
}

} // namespace plenquor
