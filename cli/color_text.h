#pragma once
// Colours as plenquor-batch's --color and --background take them.
#include "render/picture.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plenquor {

struct TColorWithAlpha {
    TColor color = 0;     // 0x00BBGGRR
    uint8_t alpha = 255;  // 255 opaque
    bool operator==(const TColorWithAlpha&) const = default;
};

// A name (the Color menu's black, red, blue and green, the other basic web
// colours, orange, and "transparent", which is white of alpha 0), "#RRGGBB",
// "RRGGBB" or "#RRGGBBAA", in any letter case; nothing for anything else.
std::optional<TColorWithAlpha> ParseColorText(const std::string& text);

} // namespace plenquor
