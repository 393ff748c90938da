#include "cli/batch_sheet_layout.h"

#include "core/errors.h"
#include "render/label_arrangement.h"
#include "render/label_products.h"

#include <cmath>
#include <cstdio>

namespace plenquor {
namespace {

// A length as the user typed it or a maker prints it: "10", "63.5".
std::string Number(double length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", length);
    return text;
}

TLabelLayout ProductLayout(const TLabelProduct& product, const TBatchOptions& options) {
    const TLabelLayout& layout = product.layout;
    const std::string labels = std::to_string(layout.columns) + " x " + std::to_string(layout.rows);
    if (options.grid) {
        throw Error("--grid divides A4 or Letter; the labels of " + std::string(product.name) + " are its own, " +
                    labels + ".");
    }
    if (options.pageMargin) {
        throw Error("--page-margin is for A4 or Letter; the labels of " + std::string(product.name) +
                    " lie where they are printed.");
    }
    return layout;
}

TLabelLayout PaperLayout(const TPaper& paper, const TBatchOptions& options) {
    if (!options.grid) {
        throw Error("--sheet " + std::string(paper.name) + " needs --grid CxR, the labels across and down, "
                    "such as --grid 3x8.");
    }
    const double margin = options.pageMargin.value_or(kDefaultPageMargin);
    const std::string size = Number(paper.width) + " x " + Number(paper.height) + " mm";
    // Written so that a margin of "nan" fails too.
    if (!(margin >= 0 && std::isfinite(margin))) {
        throw Error("--page-margin takes a length from 0 to less than half the shorter side of " +
                    std::string(paper.name) + " (" + size + ").");
    }
    if (!(2 * margin < paper.width && 2 * margin < paper.height)) {
        throw Error("A page margin of " + Number(margin) + " mm leaves nothing of " + paper.name + " (" + size + ").");
    }
    return EvenGridLayout(paper.width, paper.height, options.grid->columns, options.grid->rows, margin);
}

} // namespace

TLabelLayout ChooseSheetLayout(const TBatchOptions& options) {
    const TLabelProduct* product = FindLabelProduct(*options.sheet);
    const TLabelLayout layout =
        product ? ProductLayout(*product, options) : PaperLayout(*FindPaper(*options.sheet), options);

    const TRectMm label = layout.Label(0);
    if (ArrangeLabel(label, options.caption.has_value()).symbol.width < kMinLabelSymbolMm) {
        throw Error("Labels of " + Number(label.width) + " x " + Number(label.height) +
                    " mm leave no room for a symbol of " + Number(kMinLabelSymbolMm) + " mm" +
                    (options.caption ? " and its caption." : "."));
    }
    if (options.firstLabel < 1) {
        throw Error("--first takes a whole number from 1 to " + std::to_string(layout.LabelsPerSheet()) +
                    ", the labels of a sheet.");
    }
    if (options.firstLabel > layout.LabelsPerSheet()) {
        throw Error("--first " + std::to_string(options.firstLabel) + " is beyond the " +
                    std::to_string(layout.LabelsPerSheet()) + " labels of a sheet.");
    }
    return layout;
}

} // namespace plenquor
