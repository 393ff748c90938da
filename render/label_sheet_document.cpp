/*
 * Writes label sheets into a PDF, one symbol per label. The constructor opens the PDF at the
 * layout's page size in points and prepares the first page. Each Place or Skip takes the next
 * label from NextLabel, which begins a new page once the current one's labels are used up.
 * StartPage sets every page to millimetre user units, so layout rectangles reach cairo unchanged.
 */
#include "render/label_sheet_document.h"

#include "render/label_arrangement.h"
#include "render/label_caption.h"
#include "render/vector_symbol.h"

namespace plenquor {
namespace {

// Converts the layout's millimetres to PDF points, both for the page size and for the user-unit
// scale.
constexpr double kPointsPerMm = kPointsPerInch / kMillimetresPerInch;

// Thin enough not to eat into a label when cut along, dark enough to see.
constexpr double kOutlineWidthMm = 0.2;
constexpr double kOutlineGray = 0.6;

void DrawOutline(cairo_t* cr, const TRectMm& label) {
    cairo_save(cr);
    cairo_rectangle(cr, label.left, label.top, label.width, label.height);
    cairo_set_source_rgb(cr, kOutlineGray, kOutlineGray, kOutlineGray);
    cairo_set_line_width(cr, kOutlineWidthMm);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The symbol's picture mapped onto the square.
void DrawSymbolInto(cairo_t* cr, const TRectMm& square, const TSymbolLook& look, const TRgbImage& bitmap) {
    // The picture's own pixel size is scaled onto the square so DrawSymbol can draw in picture
    // pixels. A 1000-pixel picture in a 40 mm square gets a factor of 0.04.
    const TPictureSize size = look.OutputSizeFor(bitmap);
    cairo_save(cr);
    cairo_translate(cr, square.left, square.top);
    cairo_scale(cr, square.width / static_cast<double>(size.width), square.height / static_cast<double>(size.height));
    DrawSymbol(cr, look, bitmap, size);
    cairo_restore(cr);
}

} // namespace

TLabelSheetDocument::TLabelSheetDocument(const std::filesystem::path& file, const TLabelLayout& layout,
                                         const TLabelStyle& style, int firstLabel)
    : FPdf(file, layout.pageWidth * kPointsPerMm, layout.pageHeight * kPointsPerMm),
      FLayout(layout),
      FStyle(style),
      FNext(firstLabel) {
    // The caption setter and its fonts are made only with captions. Without it, Place draws no
    // text and returns 0.
    if (style.captions) FCaptions.emplace();
    StartPage();
}

int TLabelSheetDocument::Place(const TSymbolLook& look, const TRgbImage& bitmap, std::string_view caption) {
    const TLabelArrangement arrangement = ArrangeLabel(NextLabel(), FStyle.captions);
    cairo_t* cr = FPdf.Context();
    DrawSymbolInto(cr, arrangement.symbol, look, bitmap);
    return FCaptions ? FCaptions->Draw(cr, arrangement.caption, arrangement.fontSize, caption) : 0;
}

void TLabelSheetDocument::Skip() { NextLabel(); }

TRectMm TLabelSheetDocument::NextLabel() {
    // The page turns lazily, on the label after the last one. With 24 labels a sheet, FNext
    // reaching 24 starts a new page, and a last page that is exactly full gets no empty page after
    // it.
    if (FNext == FLayout.LabelsPerSheet()) {
        FPdf.NextPage();
        ++FPages;
        FNext = 0;
        StartPage();
    }
    return FLayout.Label(FNext++);
}

void TLabelSheetDocument::StartPage() {
    cairo_t* cr = FPdf.Context();
    // Resetting the matrix first sets the scale once instead of multiplying it onto whatever
    // transform the context holds.
    cairo_identity_matrix(cr);
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    if (FStyle.outlines) {
        // Outlines go on every label of the page when it starts, so empty and skipped labels show
        // theirs too.
        for (int label = 0; label < FLayout.LabelsPerSheet(); ++label) DrawOutline(cr, FLayout.Label(label));
    }
}

} // namespace plenquor
