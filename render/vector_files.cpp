#include "render/vector_files.h"

#include "render/cairo_document.h"
#include "render/svg_writer.h"
#include "render/vector_symbol.h"

namespace plenquor {
namespace {

// The symbol as a document of one page, as large as the picture at the
// look's resolution.
void WritePage(TCairoDocumentKind kind, const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
               const TDocumentInfo& info, TByteSink& out) {
    const double pointsPerPixel = kPointsPerInch / (look.dotsPerInch != 0 ? look.dotsPerInch : kScreenPixelsPerInch);
    TCairoDocument document(out, kind, static_cast<double>(size.width) * pointsPerPixel,
                            static_cast<double>(size.height) * pointsPerPixel, info);
    cairo_scale(document.Context(), pointsPerPixel, pointsPerPixel);
    DrawSymbol(document.Context(), look, bitmap, size);
    document.Finish();
}

} // namespace

void WriteSvg(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out) {
    out.Write(SvgDocument(look, bitmap, size, info));
}

void WritePdf(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out) {
    WritePage(TCairoDocumentKind::kPdf, look, bitmap, size, info, out);
}

void WriteEps(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out) {
    TSymbolLook opaque = look;
    opaque.colorAlpha = 255;
    opaque.backgroundAlpha = 255;
    WritePage(TCairoDocumentKind::kEps, opaque, bitmap, size, info, out);
}

} // namespace plenquor
