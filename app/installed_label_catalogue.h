#pragma once
// The label products of this machine: the template database of Debian's
// glabels-data and the user's own templates, read once.
#include "labels/label_catalogue.h"

#include <filesystem>
#include <vector>

namespace plenquor {

// The package that brings the label template database.
inline constexpr const char* kLabelTemplatePackage = "glabels-data";

// The folders of the label template database: glabels-data's, then the
// user's own (~/.config/libglabels/templates), whose templates replace
// those of the same brand and part.
std::vector<std::filesystem::path> LabelTemplateFolders();

// The catalogue of LabelTemplateFolders(), read at the first call.
const TLabelCatalogue& InstalledLabelCatalogue();

} // namespace plenquor
