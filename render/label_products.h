#pragma once
// The sheets a label sheet can be named by: plain paper sizes, divided as
// the user asks, and label products whose labels are printed in place.
#include "render/label_layout.h"

#include <span>
#include <string_view>

namespace plenquor {

struct TPaper {
    const char* name;
    double width;  // mm
    double height;
};

struct TLabelProduct {
    const char* name;  // as the maker prints it on the pack
    TLabelLayout layout;
};

// A4 and Letter.
std::span<const TPaper> Papers();

// Avery's common sheets of address and shipping labels.
std::span<const TLabelProduct> LabelProducts();

// The paper or product of `name` in any letter case; a product may also be
// named with its maker ("avery-l7160"). Null when there is none.
const TPaper* FindPaper(std::string_view name);
const TLabelProduct* FindLabelProduct(std::string_view name);

} // namespace plenquor
