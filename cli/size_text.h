#pragma once
// Two whole numbers as plenquor-batch's --size and --grid take them.
#include "render/picture_size.h"

#include <optional>
#include <string>

namespace plenquor {

// "WxH" (or "WXH") with two whole numbers of at least 1, or nothing.
std::optional<TPictureSize> ParseSizeText(const std::string& text);

} // namespace plenquor
