#include "render/geometry.h"

#include <algorithm>
#include <cmath>

namespace plenquor {
namespace {

// Truncated toward zero; an absurd ratio from the settings cannot overflow.
int TruncateToInt(long double value) {
    constexpr long double kLimit = 1 << 30;
    return static_cast<int>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

// trunc(side x scale) with the product in extended precision.
int TruncatedProduct(int side, double scale) {
    return TruncateToInt(static_cast<long double>(side) * scale);
}

// trunc(side x scale x ratio / 100), left to right in extended precision.
int TruncatedLogoSide(int side, double scale, int ratio) {
    return TruncateToInt(static_cast<long double>(side) * scale * ratio / 100);
}

struct TLogoSize {
    int width;
    int height;
};

// The logo's drawn size in a frame of frameWidth x frameHeight: the scale
// that fits the logo's shape into the frame, times the ratio.
TLogoSize FittedLogoSize(int frameWidth, int frameHeight, int logoWidth, int logoHeight, int ratio) {
    const double logoAspect = static_cast<double>(logoWidth) / logoHeight;
    const double frameAspect = static_cast<double>(frameWidth) / frameHeight;
    const double scale = frameAspect >= logoAspect ? static_cast<double>(frameHeight) / logoHeight
                                                   : static_cast<double>(frameWidth) / logoWidth;
    return {TruncatedLogoSide(logoWidth, scale, ratio), TruncatedLogoSide(logoHeight, scale, ratio)};
}

} // namespace

TPictureSize OutputSize(TSizeMode mode, int width, int height, int pixelsPerModule,
                        int bitmapWidth, int bitmapHeight) {
    if (mode == TSizeMode::kFixedSize) return {width, height};
    return {int64_t{pixelsPerModule} * bitmapWidth, int64_t{pixelsPerModule} * bitmapHeight};
}

TRect PreviewSymbolRect(int boxWidth, int boxHeight, int bitmapWidth, int bitmapHeight) {
    if (bitmapWidth <= 0 || bitmapHeight <= 0) return {};
    const double scale = boxWidth < boxHeight ? static_cast<double>(boxWidth) / bitmapWidth
                                              : static_cast<double>(boxHeight) / bitmapHeight;
    return {0, 0, TruncatedProduct(bitmapWidth, scale), TruncatedProduct(bitmapHeight, scale)};
}

TPictureSize ScaledLogoSize(TPictureSize output, int ratio) {
    // nearbyint rounds ties to the even neighbour in the default rounding mode.
    const auto side = [ratio](int64_t length) {
        return static_cast<int64_t>(std::nearbyint(static_cast<double>(length * ratio) / 100.0));
    };
    return {side(output.width), side(output.height)};
}

TRect OutputLogoRect(int width, int height, int logoWidth, int logoHeight, int ratio) {
    if (width <= 0 || height <= 0 || logoWidth <= 0 || logoHeight <= 0) return {};
    const TLogoSize drawn = FittedLogoSize(width, height, logoWidth, logoHeight, ratio);
    const int x = (width - drawn.width) / 2;
    const int y = (height - drawn.height) / 2;
    return {x, y, x + drawn.width, y + drawn.height};
}

TRect PreviewLogoRect(int boxWidth, int boxHeight, int logoWidth, int logoHeight, int ratio) {
    if (boxWidth <= 0 || boxHeight <= 0 || logoWidth <= 0 || logoHeight <= 0) return {};
    const int square = std::min(boxWidth, boxHeight);
    const TLogoSize drawn = FittedLogoSize(boxWidth, boxHeight, logoWidth, logoHeight, ratio);
    const int x = (square - drawn.width) / 2;
    const int y = (square - drawn.height) / 2;
    return {x, y, x + drawn.width, y + drawn.height};
}

} // namespace plenquor
