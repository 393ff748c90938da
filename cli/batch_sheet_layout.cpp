/*
 * Builds the label layout that --sheet names and refuses options that do not fit it. SheetLayout
 * picks a source in order: "custom", built from --label, --grid, --page, --pitch and --origin; a
 * known paper, divided evenly by --grid within a margin; otherwise a catalogue product with its
 * own fixed layout. ChooseSheetLayout then checks that layout against the caption and --first.
 * ChosenSheetName follows the same order to give the chosen sheet's name.
 */
#include "cli/batch_sheet_layout.h"

#include "cli/batch_sheet_products.h"
#include "core/errors.h"
#include "core/text.h"
#include "labels/label_products.h"

#include <cmath>

namespace plenquor {
namespace {

std::string Size(double width, double height) { return LengthText(width) + " x " + LengthText(height) + " mm"; }

// The options that only a custom sheet takes, when one was given.
const char* CustomOptionGiven(const TBatchOptions& options) {
    // Only the first such option found, in this order, is named in the error message.
    if (options.labelSize) return "--label";
    if (options.pitch) return "--pitch";
    if (options.origin) return "--origin";
    if (options.page) return "--page";
    return nullptr;
}

TLabelLayout ProductLayout(const TLabelProduct& product, const TBatchOptions& options) {
    // The labels-per-sheet count is used only in the --grid message.
    const std::string labels = std::to_string(product.layout.LabelsPerSheet());
    if (options.grid) {
        throw Error("--grid divides A4, Letter or a custom sheet; the labels of " + product.Name() +
                    " are its own, " + labels + " a sheet.");
    }
    if (options.pageMargin) {
        throw Error("--page-margin is for A4 or Letter; the labels of " + product.Name() +
                    " lie where they are printed.");
    }
    return product.layout;
}

TLabelLayout PaperLayout(const TPaper& paper, const TBatchOptions& options) {
    if (!options.grid) {
        throw Error("--sheet " + std::string(paper.name) + " needs --grid CxR, the labels across and down, "
                    "such as --grid 3x8.");
    }
    // Without --page-margin, kDefaultPageMargin applies.
    const double margin = options.pageMargin.value_or(kDefaultPageMargin);
    const std::string size = Size(paper.width, paper.height);
    // Written so that a margin of "nan" fails too.
    if (!(margin >= 0 && std::isfinite(margin))) {
        throw Error("--page-margin takes a length from 0 to less than half the shorter side of " +
                    std::string(paper.name) + " (" + size + ").");
    }
    // Room must be left on both sides after the margins: a page 210 mm wide refuses a 105 mm
    // margin, since 2*105 is not less than 210.
    if (!(2 * margin < paper.width && 2 * margin < paper.height)) {
        throw Error("A page margin of " + LengthText(margin) + " mm leaves nothing of " + paper.name + " (" + size + ").");
    }
    return EvenGridLayout(paper.width, paper.height, options.grid->columns, options.grid->rows, margin);
}

TLabelLayout CustomLayout(const TBatchOptions& options) {
    // All three options are required; pitch and origin are optional.
    if (!options.labelSize || !options.grid || !options.page) {
        throw Error("--sheet custom needs --label WxH, --grid CxR and --page A4|Letter|WxH, such as "
                    "--label 63.5x38.1 --grid 3x7 --page A4 (and --pitch and --origin for gaps and margins).");
    }
    if (options.pageMargin) throw Error("--page-margin is for A4 or Letter; a custom sheet takes --origin.");
    TLabelLayout layout;
    layout.pageWidth = options.page->first;
    layout.pageHeight = options.page->second;
    layout.labelWidth = options.labelSize->first;
    layout.labelHeight = options.labelSize->second;
    // Without --pitch, the labels sit edge to edge, with the pitch equal to the label size.
    const TLengthPair pitch = options.pitch.value_or(*options.labelSize);
    const int columns = options.grid->columns, rows = options.grid->rows;
    // The grid spans columns-1 pitches plus one label: 3 columns of 63.5 mm at a 66 mm pitch take
    // 2*66+63.5 = 195.5 mm.
    const double gridWidth = (columns - 1) * pitch.first + layout.labelWidth;
    const double gridHeight = (rows - 1) * pitch.second + layout.labelHeight;
    // Without --origin, the grid is centred: that 195.5 mm grid on a 210 mm page starts at
    // (210-195.5)/2 = 7.25 mm.
    const TLengthPair origin =
        options.origin.value_or(TLengthPair{(layout.pageWidth - gridWidth) / 2, (layout.pageHeight - gridHeight) / 2});
    layout.grids = {{columns, rows, origin.first, origin.second, pitch.first, pitch.second}};
    const std::string grid = std::to_string(columns) + " x " + std::to_string(rows) + " labels of " +
                             Size(layout.labelWidth, layout.labelHeight) + " at a pitch of " +
                             Size(pitch.first, pitch.second);
    // Overlap and fit are checked on the finished layout, after its grid is stored.
    if (!layout.LabelsApart()) throw Error("The " + grid + " overlap: the pitch is smaller than the label.");
    if (!layout.FitsPage()) {
        throw Error("The " + grid + " take " + Size(gridWidth, gridHeight) + " from " +
                    LengthText(std::max(0.0, origin.first)) + "," + LengthText(std::max(0.0, origin.second)) +
                    " and leave the page of " + Size(layout.pageWidth, layout.pageHeight) + ".");
    }
    return layout;
}

TLabelLayout SheetLayout(const TBatchOptions& options, const TLabelCatalogue& catalogue) {
    const std::string& name = *options.sheet;
    // custom is matched case-insensitively before any paper or product name.
    if (AsciiLowerCase(name) == kCustomSheet) return CustomLayout(options);
    // A custom-only option given with a paper or product is refused rather than ignored.
    if (const char* custom = CustomOptionGiven(options)) {
        throw Error(std::string(custom) + " is for --sheet custom; " + Quoted(name) + " has its own geometry.");
    }
    if (const TPaper* paper = FindPaper(name)) return PaperLayout(*paper, options);
    // A name that is neither custom nor a paper is looked up in the catalogue as a product.
    return ProductLayout(FindSheetProduct(catalogue, name), options);
}

} // namespace

TLabelLayout ChooseSheetLayout(const TBatchOptions& options, const TLabelCatalogue& catalogue) {
    // A request holding only the layout, caption and first label is enough for LabelSheetProblem
    // to check that --first and the caption fit; its message names --first.
    TLabelSheetRequest request;
    request.layout = SheetLayout(options, catalogue);
    request.caption = options.caption;
    request.firstLabel = options.firstLabel;
    if (const std::optional<std::string> problem = LabelSheetProblem(request, "--first")) throw Error(*problem);
    return request.layout;
}

std::string ChosenSheetName(const TBatchOptions& options, const TLabelCatalogue& catalogue) {
    const std::string& name = *options.sheet;
    // Uses the same order as SheetLayout, so the name matches the chosen layout; custom gives
    // kCustomSheet, not the user's spelling.
    if (AsciiLowerCase(name) == kCustomSheet) return kCustomSheet;
    if (const TPaper* paper = FindPaper(name)) return paper->name;
    return FindSheetProduct(catalogue, name).Name();
}

} // namespace plenquor
