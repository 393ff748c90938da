#pragma once
// The names that "Customize Output Filename" previews while the template is
// edited.
#include "input/list_item.h"
#include "render/picture_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The preview shows at most this many names.
inline constexpr std::size_t kPreviewedNames = 100;

// For each of the first kPreviewedNames items, in list order: the name
// SatirDuzenle gives it (numbered from 1) and the extension the folder save
// gives the format (".jpg" for JPEG); an empty template is the folder save's
// default (OutputFilenameTemplate); "<column:NAME>" takes the item's row.
// Bare names, without folder and without
// the counters of names taken.
std::vector<std::u16string> PreviewFileNames(std::u16string_view fileNameTemplate,
                                             const std::vector<TListItem>& items, TPictureFormat format);

} // namespace plenquor
