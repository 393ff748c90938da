#include "render/vector_files.h"

#include "render/pdf_file.h"
#include "render/svg_writer.h"
#include "render/vector_symbol.h"

namespace plenquor {

void WriteSvgFile(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
                  const std::filesystem::path& file, TCommit commit) {
    TAtomicFileWriter out(file, TAtomicFileWriter::Durability::kOnClose);
    out.Write(SvgDocument(look, bitmap, size));
    out.Commit(commit);
}

void WritePdfFile(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
                  const std::filesystem::path& file, TCommit commit) {
    const double pointsPerPixel = kPointsPerInch / (look.dotsPerInch != 0 ? look.dotsPerInch : kScreenPixelsPerInch);
    TPdfFile pdf(file, static_cast<double>(size.width) * pointsPerPixel,
                 static_cast<double>(size.height) * pointsPerPixel);
    cairo_scale(pdf.Context(), pointsPerPixel, pointsPerPixel);
    DrawSymbol(pdf.Context(), look, bitmap, size);
    pdf.Commit(commit);
}

} // namespace plenquor
