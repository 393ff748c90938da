/*
 * Expands the template, or the folder save's default for an empty one, for at most kPreviewedNames
 * items through SatirDuzenle and appends the format's extension to each name.
 */
#include "batch/file_name_preview.h"

#include "batch/file_name_template.h"
#include "core/utf.h"

#include <algorithm>

namespace plenquor {

std::vector<std::u16string> PreviewFileNames(std::u16string_view fileNameTemplate,
                                             const std::vector<TListItem>& items, TPictureFormat format) {
    const std::u16string extension = FromUtf8(FileExtensionFor(format));
    std::vector<std::u16string> names;
    // An empty template names files as the folder save names them.
    const std::u16string used = OutputFilenameTemplate(fileNameTemplate);
    const std::size_t count = std::min(items.size(), kPreviewedNames);
    // The number passed is i + 1, so the first item is numbered 1.
    for (std::size_t i = 0; i < count; ++i) names.push_back(SatirDuzenle(used, items[i].text, i + 1, items[i].row) + extension);
    return names;
}

} // namespace plenquor
