/*
 * Draws a PDF's first page on a canvas sized at 96/72 pixels per point, and returns it as a gray
 * picture.
 */
#include "verify/pdf_rasteriser.h"

#include "verify/pdf_pages.h"
#include "verify/vector_canvas.h"

namespace plenquor {

TGrayPicture RasterisePdf(std::string_view bytes) {
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    const TPdfPages pages(bytes);
    const TPageSize size = pages.Size(0);
    TVectorCanvas canvas(size.width * kPixelsPerPoint, size.height * kPixelsPerPoint, "PDF");
    // This makes Render's user units, which are points, land on the canvas pixels.
    cairo_scale(canvas.context(), kPixelsPerPoint, kPixelsPerPoint);
    pages.Render(0, canvas.context());
    return canvas.Gray();
}

} // namespace plenquor
