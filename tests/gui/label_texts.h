#pragma once
// Label sheets read back: what each label of a PDF's pages holds.
#include "labels/label_layout.h"

#include <string>
#include <vector>

namespace plenquor::testing {

// The text of every label's symbol as zbar reads it with the page drawn at
// `dpi`, label after label and page after page, or "" for a label without
// one.
std::vector<std::string> LabelTexts(const std::string& pdf, const TLabelLayout& layout, int dpi = 200);

} // namespace plenquor::testing
