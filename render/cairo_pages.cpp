/*
 * Draws the symbol as a one-page PDF or EPS document into a sink, scaling the context so that
 * DrawSymbol works in picture pixels.
 */
#include "render/cairo_pages.h"

#include "render/cairo_document.h"
#include "render/vector_files.h"
#include "render/vector_symbol.h"

namespace plenquor {
namespace {

// The symbol as a document of one page, as large as the picture at the
// look's resolution.
void DrawPage(TCairoDocumentKind kind, const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
              const TDocumentInfo& info, TByteSink& out) {
    // Points per pixel from the look's resolution, or the screen's when it is 0; at 300 dpi a
    // pixel is 72 / 300 = 0.24 points, so 600 pixels span 144 points.
    const double pointsPerPixel = kPointsPerInch / (look.dotsPerInch != 0 ? look.dotsPerInch : kScreenPixelsPerInch);
    TCairoDocument document(out, kind, static_cast<double>(size.width) * pointsPerPixel,
                            static_cast<double>(size.height) * pointsPerPixel, info);
    cairo_scale(document.Context(), pointsPerPixel, pointsPerPixel);
    DrawSymbol(document.Context(), look, bitmap, size);
    document.Finish();
}

} // namespace

void DrawPdfPage(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
                 TByteSink& out) {
    DrawPage(TCairoDocumentKind::kPdf, look, bitmap, size, info, out);
}

void DrawEpsPage(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
                 TByteSink& out) {
    // EPS gets both alphas forced to 255, so colour and background are drawn fully opaque.
    TSymbolLook opaque = look;
    opaque.colorAlpha = 255;
    opaque.backgroundAlpha = 255;
    DrawPage(TCairoDocumentKind::kEps, opaque, bitmap, size, info, out);
}

} // namespace plenquor
