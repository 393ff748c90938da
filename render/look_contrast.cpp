#include "render/look_contrast.h"

#include <cmath>

namespace plenquor {
namespace {

// An sRGB channel of 0..255 as linear light, 0..1 (IEC 61966-2-1).
double LinearChannel(double value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A channel with opacity laid over white, as a viewer composes it.
double OverWhite(uint8_t channel, uint8_t alpha) { return (channel * alpha + 255.0 * (255 - alpha)) / 255.0; }

} // namespace

double LuminanceOverWhite(TColor color, uint8_t alpha) {
    return 0.2126 * LinearChannel(OverWhite(RedOf(color), alpha)) +
           0.7152 * LinearChannel(OverWhite(GreenOf(color), alpha)) +
           0.0722 * LinearChannel(OverWhite(BlueOf(color), alpha));
}

double LuminanceContrast(TColor color, uint8_t colorAlpha, TColor background, uint8_t backgroundAlpha) {
    return std::fabs(LuminanceOverWhite(background, backgroundAlpha) - LuminanceOverWhite(color, colorAlpha));
}

} // namespace plenquor
