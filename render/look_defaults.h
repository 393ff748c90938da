#pragma once
// The defaults and ranges of the look, in one place.
#include "qr/encoding.h"
#include "render/picture.h"

namespace plenquor {

inline constexpr int kDefaultWidth = 1000;
inline constexpr int kDefaultHeight = 1000;
inline constexpr int kDefaultPixelsPerModule = 10;
inline constexpr int kMinPixelsPerModule = 1;
inline constexpr int kMaxPixelsPerModule = 999'999'999;
inline constexpr int kDefaultLogoRatio = 30;
inline constexpr int kMinLogoRatio = 1;
inline constexpr int kMaxLogoRatio = 50;
inline constexpr int kDefaultMargin = 1;
inline constexpr TColor kDefaultColor = 0;
inline constexpr TQRECLevel kDefaultLevel = TQRECLevel::L;
inline constexpr TQRECLevel kLogoLevel = TQRECLevel::H;

} // namespace plenquor
