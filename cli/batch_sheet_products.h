#pragma once
// The label products plenquor-batch knows: the installed template database
// and the built-in ones, listed by --list-sheets and looked up by --sheet.
#include "app/installed_label_catalogue.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The product `name` names in `catalogue`. Throws Error when it names none
// or several, saying which come close, and, without the database, naming
// the package that brings it.
const TLabelProduct& FindSheetProduct(const TLabelCatalogue& catalogue, std::string_view name);

// A table of the products whose brand, part, description or page holds
// `word`: brand, part, page, labels per sheet and label size, one a line.
void WriteSheetList(std::ostream& out, std::string_view word, const TLabelCatalogue& catalogue);
void WriteSheetList(std::ostream& out, std::string_view word);

} // namespace plenquor
