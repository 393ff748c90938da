#include "render/vector_files.h"

#include "render/pdf_file.h"
#include "render/svg_writer.h"
#include "render/vector_symbol.h"

namespace plenquor {

void WriteSvg(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, TByteSink& out) {
    out.Write(SvgDocument(look, bitmap, size));
}

void WritePdf(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, TByteSink& out) {
    const double pointsPerPixel = kPointsPerInch / (look.dotsPerInch != 0 ? look.dotsPerInch : kScreenPixelsPerInch);
    TPdfFile pdf(out, static_cast<double>(size.width) * pointsPerPixel,
                 static_cast<double>(size.height) * pointsPerPixel);
    cairo_scale(pdf.Context(), pointsPerPixel, pointsPerPixel);
    DrawSymbol(pdf.Context(), look, bitmap, size);
    pdf.Finish();
}

} // namespace plenquor
