#pragma once
// A white cairo canvas for drawing a vector picture (SVG, PDF) onto, at a
// size a scanner reads well, and its brightness afterwards.
#include "verify/gray_picture.h"

#include <cairo.h>

#include <memory>

namespace plenquor {

class TVectorCanvas {
public:
    // A canvas for a picture of `width` x `height` pixels (its own size):
    // that size scaled by a whole number when its longer side is under
    // kMinSide, so small pictures keep a few pixels per module, and scaled
    // down when it is over kMaxSide. Throws PictureDecodeError naming
    // `formatName` when the size is not a usable one or cairo fails.
    TVectorCanvas(double width, double height, const char* formatName);

    static constexpr int kMinSide = 800;
    static constexpr int kMaxSide = 2000;

    // The context to draw with; its units are the picture's pixels.
    cairo_t* context() const { return FContext.get(); }
    int width() const { return FWidth; }
    int height() const { return FHeight; }
    // The canvas as it now stands.
    TGrayPicture Gray() const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> FSurface{nullptr, cairo_surface_destroy};
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> FContext{nullptr, cairo_destroy};
};

} // namespace plenquor
