#pragma once
// The label products plenquor-batch knows: the installed template database
// and the built-in ones, listed by --list-sheets and looked up by --sheet.
#include "labels/label_catalogue.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The folders of the label template database: glabels-data's, then the
// user's own (~/.config/libglabels/templates), whose templates replace
// those of the same brand and part.
std::vector<std::filesystem::path> LabelTemplateFolders();

// The catalogue of LabelTemplateFolders(), read at the first call.
const TLabelCatalogue& InstalledLabelCatalogue();

// The product `name` names in `catalogue`. Throws Error when it names none
// or several, saying which come close, and, without the database, naming
// the package that brings it.
const TLabelProduct& FindSheetProduct(const TLabelCatalogue& catalogue, std::string_view name);

// A table of the products whose brand, part, description or page holds
// `word`: brand, part, page, labels per sheet and label size, one a line.
void WriteSheetList(std::ostream& out, std::string_view word, const TLabelCatalogue& catalogue);
void WriteSheetList(std::ostream& out, std::string_view word);

} // namespace plenquor
