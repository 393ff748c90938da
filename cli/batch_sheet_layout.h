#pragma once
// The label layout plenquor-batch's sheet options ask for.
#include "cli/batch_options.h"
#include "labels/label_catalogue.h"
#include "labels/label_layout.h"

namespace plenquor {

// The layout of options.sheet: a label product's own (FindSheetProduct in
// `catalogue`), the paper divided by the grid inside the page margin, or a
// custom sheet's. Throws Error saying what is wrong: a name of no product or
// of several; a paper without a grid; a grid or page margin given with a
// product, whose labels are printed; custom geometry given without
// "custom", or a custom sheet without its label size, grid or page, or
// whose labels leave the page or overlap; a margin below 0, not finite, or
// that leaves nothing of the paper; labels too small for a readable symbol
// (with its caption, when asked for); a first label below 1 or beyond the
// sheet.
TLabelLayout ChooseSheetLayout(const TBatchOptions& options, const TLabelCatalogue& catalogue);

// What options.sheet names, once ChooseSheetLayout took it: the product's
// brand and part, the paper's name, or kCustomSheet.
std::string ChosenSheetName(const TBatchOptions& options, const TLabelCatalogue& catalogue);

} // namespace plenquor
