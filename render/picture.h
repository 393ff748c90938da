#pragma once
// Pictures in memory: opaque RGB for the symbol and the saved output, RGBA
// with straight alpha for logos.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plenquor {

// A colour as the settings store it: 0x00BBGGRR, low byte red.
using TColor = uint32_t;
constexpr TColor kWhite = 0xFFFFFF;

constexpr uint8_t RedOf(TColor color) { return static_cast<uint8_t>(color & 0xFF); }
constexpr uint8_t GreenOf(TColor color) { return static_cast<uint8_t>((color >> 8) & 0xFF); }
constexpr uint8_t BlueOf(TColor color) { return static_cast<uint8_t>((color >> 16) & 0xFF); }

// Rows top to bottom, each `width` pixels of `Channels` bytes.
template <int Channels>
struct TImage {
    static constexpr int kChannels = Channels;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    TImage() = default;
    // The caller checks the size against the picture limits first.
    TImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * Channels) {}

    // Makes the image w x h, keeping its memory: pixels that were there
    // keep their bytes, so the caller paints every pixel. The caller
    // checks the size against the picture limits first.
    void Reshape(int w, int h) {
        width = w;
        height = h;
        pixels.resize(static_cast<size_t>(w) * h * Channels);
    }

    bool empty() const { return width <= 0 || height <= 0; }
    size_t stride() const { return static_cast<size_t>(width) * Channels; }
    uint8_t* row(int y) { return pixels.data() + stride() * y; }
    const uint8_t* row(int y) const { return pixels.data() + stride() * y; }
    uint8_t* at(int x, int y) { return row(y) + static_cast<size_t>(x) * Channels; }
    const uint8_t* at(int x, int y) const { return row(y) + static_cast<size_t>(x) * Channels; }
};

// Red, green, blue; always opaque.
using TRgbImage = TImage<3>;
// Red, green, blue, alpha; colours not multiplied by alpha.
using TRgbaImage = TImage<4>;

// The colour of the RGB pixel at `pixel`, and the other way round.
inline TColor ColorAt(const uint8_t* pixel) {
    return TColor{pixel[0]} | TColor{pixel[1]} << 8 | TColor{pixel[2]} << 16;
}
inline void SetColorAt(uint8_t* pixel, TColor color) {
    pixel[0] = RedOf(color);
    pixel[1] = GreenOf(color);
    pixel[2] = BlueOf(color);
}

inline TColor PixelColor(const TRgbImage& image, int x, int y) { return ColorAt(image.at(x, y)); }

// Paints every pixel of the image in one colour.
void FillImage(TRgbImage& image, TColor color);

} // namespace plenquor
