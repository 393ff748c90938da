#pragma once
// The print resolution that picture files may state.
#include <cmath>
#include <cstdint>

namespace plenquor {

// The range --dpi accepts: JPEG stores the density in 16 bits.
inline constexpr int kMinDotsPerInch = 1;
inline constexpr int kMaxDotsPerInch = 65535;

// Pixels per metre, as PNG and BMP store the resolution.
inline uint32_t PixelsPerMetre(int dotsPerInch) { return static_cast<uint32_t>(std::lround(dotsPerInch / 0.0254)); }

} // namespace plenquor
