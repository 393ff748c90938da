#pragma once
// The look's defaults and the ranges its options are offered in: one place
// for the look itself, the settings, the menus and boxes and plenquor-batch.
// (The look takes any value it is given; the ranges are what the boxes and
// options accept.)
#include "qr/encoding.h"
#include "render/picture.h"
#include "render/picture_file.h"

namespace plenquor::look {

// Output size, "Fixed Size": width and height in pixels.
inline constexpr int kWidth = 1000;
inline constexpr int kHeight = 1000;

// Output size, "Pixels per square": pixels per module.
inline constexpr int kPixelsPerModule = 10;
inline constexpr int kMinPixelsPerModule = 1;
inline constexpr int kMaxPixelsPerModule = 999'999'999;

// The logo's box, in percent of each side of the picture.
inline constexpr int kLogoRatio = 30;
inline constexpr int kMinLogoRatio = 1;
inline constexpr int kMaxLogoRatio = 50;

inline constexpr TQRCodeEncoding kEncoding = qrAuto;
inline constexpr int kMargin = 1;    // modules of quiet zone on each side
inline constexpr int kMaxQuietZone = 40;  // the most plenquor-batch's --quiet-zone takes
inline constexpr TColor kColor = 0;  // black, 0x00BBGGRR
inline constexpr TPictureFormat kOutputFormat = TPictureFormat::kPng;

// Error correction: L, or H while a logo is set, so a symbol stays readable
// without the modules the logo hides.
inline constexpr TQRECLevel kLevel = TQRECLevel::L;
inline constexpr TQRECLevel kLogoLevel = TQRECLevel::H;

constexpr TQRECLevel LevelFor(bool withLogo) { return withLogo ? kLogoLevel : kLevel; }

} // namespace plenquor::look
