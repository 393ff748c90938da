#include "labels/label_sheet_document.h"

#include "render/vector_symbol.h"

#include <algorithm>
#include <cmath>

namespace plenquor {
namespace {

constexpr double kPointsPerMm = kPointsPerInch / kMillimetresPerInch;

// Thin enough not to eat into a label when cut along, dark enough to see.
constexpr double kOutlineWidthMm = 0.2;
constexpr double kOutlineGray = 0.6;

// Crop marks: hairlines of a few millimetres, clear of the labels and of the
// page's unprintable edge.
constexpr double kCropMarkWidthMm = 0.1;
constexpr double kCropMarkLengthMm = 5.0;
constexpr double kCropMarkGapMm = 1.0;
constexpr double kCropMarkEdgeMm = 1.0;
// Edges closer than this are one cut.
constexpr double kSameEdgeMm = 0.05;

void DrawOutline(cairo_t* cr, const TRectMm& label, TLabelShape shape) {
    cairo_save(cr);
    if (shape == TLabelShape::kRectangle) {
        cairo_rectangle(cr, label.left, label.top, label.width, label.height);
    } else {
        cairo_save(cr);
        cairo_translate(cr, label.left + label.width / 2, label.top + label.height / 2);
        cairo_scale(cr, label.width / 2, label.height / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, kOutlineGray, kOutlineGray, kOutlineGray);
    cairo_set_line_width(cr, kOutlineWidthMm);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The lengths at which labels begin or end along one direction, each once.
std::vector<double> Edges(const std::vector<TRectMm>& labels, bool across) {
    std::vector<double> edges;
    for (const TRectMm& label : labels) {
        edges.push_back(across ? label.left : label.top);
        edges.push_back(across ? label.left + label.width : label.top + label.height);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end(), [](double a, double b) { return b - a < kSameEdgeMm; }),
                edges.end());
    return edges;
}

// Short lines in the page's margins in line with every label edge, for a
// guillotine: they stop short of the labels and of the page's edge, and
// are left out where a margin has no room for them.
void DrawCropMarks(cairo_t* cr, const TLabelLayout& layout, const std::vector<TRectMm>& labels) {
    double left = layout.pageWidth, top = layout.pageHeight, right = 0, bottom = 0;
    for (const TRectMm& label : labels) {
        left = std::min(left, label.left);
        top = std::min(top, label.top);
        right = std::max(right, label.left + label.width);
        bottom = std::max(bottom, label.top + label.height);
    }
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kCropMarkWidthMm);
    // A mark from `from` towards `to` (lengths along the margin), when the
    // margin between them has room.
    const auto mark = [cr](bool vertical, double at, double from, double to) {
        const double direction = to > from ? 1 : -1;
        const double start = from + direction * kCropMarkGapMm;
        const double length = std::min(kCropMarkLengthMm, std::abs(to - from) - kCropMarkGapMm - kCropMarkEdgeMm);
        if (length < kCropMarkGapMm) return;
        const double end = start + direction * length;
        if (vertical) {
            cairo_move_to(cr, at, start);
            cairo_line_to(cr, at, end);
        } else {
            cairo_move_to(cr, start, at);
            cairo_line_to(cr, end, at);
        }
    };
    for (const double x : Edges(labels, true)) {
        mark(true, x, top, 0);
        mark(true, x, bottom, layout.pageHeight);
    }
    for (const double y : Edges(labels, false)) {
        mark(false, y, left, 0);
        mark(false, y, right, layout.pageWidth);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The symbol's picture mapped onto the square.
void DrawSymbolInto(cairo_t* cr, const TRectMm& square, const TSymbolLook& look, const TRgbImage& bitmap) {
    const TPictureSize size = look.OutputSizeFor(bitmap);
    cairo_save(cr);
    cairo_translate(cr, square.left, square.top);
    cairo_scale(cr, square.width / static_cast<double>(size.width), square.height / static_cast<double>(size.height));
    DrawSymbol(cr, look, bitmap, size);
    cairo_restore(cr);
}

} // namespace

TLabelSheetDocument::TLabelSheetDocument(const std::filesystem::path& file, const TLabelLayout& layout,
                                         const TLabelStyle& style, int firstLabel, const TDocumentInfo& info)
    : TLabelSheetDocument(std::make_unique<TPdfFile>(file, layout.pageWidth * kPointsPerMm,
                                                     layout.pageHeight * kPointsPerMm, info),
                          layout, style, firstLabel) {}

TLabelSheetDocument::TLabelSheetDocument(TByteSink& out, const TLabelLayout& layout, const TLabelStyle& style,
                                         int firstLabel, const TDocumentInfo& info)
    : TLabelSheetDocument(std::make_unique<TPdfFile>(out, layout.pageWidth * kPointsPerMm,
                                                     layout.pageHeight * kPointsPerMm, info),
                          layout, style, firstLabel) {}

TLabelSheetDocument::TLabelSheetDocument(std::unique_ptr<TPdfFile> pdf, const TLabelLayout& layout,
                                         const TLabelStyle& style, int firstLabel)
    : FPdf(std::move(pdf)), FLayout(layout), FLabels(layout.Labels()), FStyle(style), FNext(firstLabel) {
    if (style.captionLines > 0) FCaptions.emplace();
    StartPage();
}

int TLabelSheetDocument::Place(const TSymbolLook& look, const TRgbImage& bitmap, std::string_view caption) {
    const TLabelArrangement arrangement = ArrangeLabel(LabelPrintArea(NextLabel(), FLayout), FStyle.captionLines);
    cairo_t* cr = FPdf->Context();
    DrawSymbolInto(cr, arrangement.symbol, look, bitmap);
    return FCaptions ? FCaptions->Draw(cr, arrangement.caption, arrangement.fontSize, caption) : 0;
}

void TLabelSheetDocument::Skip() { NextLabel(); }

TRectMm TLabelSheetDocument::NextLabel() {
    if (FNext == FLayout.LabelsPerSheet()) {
        FPdf->NextPage();
        ++FPages;
        FNext = 0;
        StartPage();
    }
    return FLabels[static_cast<std::size_t>(FNext++)];
}

void TLabelSheetDocument::StartPage() {
    cairo_t* cr = FPdf->Context();
    cairo_identity_matrix(cr);
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    if (FStyle.outlines) {
        for (const TRectMm& label : FLabels) DrawOutline(cr, label, FLayout.shape);
    }
    if (FStyle.cropMarks) DrawCropMarks(cr, FLayout, FLabels);
}

} // namespace plenquor
