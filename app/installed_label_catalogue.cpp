/*
 * Builds the label catalogue from the installed and the user's template folders once, in a
 * function-local static that later calls share.
 */
#include "app/installed_label_catalogue.h"

#include "app/platform.h"

namespace plenquor {

std::vector<std::filesystem::path> LabelTemplateFolders() {
    return {PLENQUOR_LABEL_TEMPLATE_FOLDER, ApplicationDataFolder() / "libglabels" / "templates"};
}

const TLabelCatalogue& InstalledLabelCatalogue() {
    static const TLabelCatalogue catalogue(LabelTemplateFolders());
    return catalogue;
}

} // namespace plenquor
