#pragma once
// The label layout plenquor-batch's sheet options ask for.
#include "cli/batch_options.h"
#include "render/label_layout.h"

namespace plenquor {

// The page margin around a paper's grid when --page-margin is not given, mm.
inline constexpr double kDefaultPageMargin = 10.0;

// The layout of options.sheet: a label product's own, or the paper divided
// by the grid inside the page margin. Throws Error saying what is wrong: a
// paper without a grid; a grid or page margin given with a product, whose
// labels are printed; a margin below 0, not finite, or that leaves nothing
// of the paper; labels too small for a readable symbol (with its caption,
// when asked for); a first label below 1 or beyond the sheet.
TLabelLayout ChooseSheetLayout(const TBatchOptions& options);

} // namespace plenquor
