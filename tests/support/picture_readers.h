#pragma once
// Reads picture files back with the codec libraries' own decoders (and a
// BMP parser of the test's own), independent of the writers under test, and
// reports the properties a file is meant to have.
#include "tests/support/zbar_reader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor::testing {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, red, green, blue

    // Properties as the file states them.
    int pngColorType = -1;
    int pngBitDepth = -1;
    bool pngInterlaced = false;
    bool jpegBaseline = false;     // the frame is SOF0
    bool jpegProgressive = false;
    int jpegComponents = 0;
    int gifFrames = 0;
    int gifPaletteSize = 0;
    int bmpBitsPerPixel = 0;
    int bmpCompression = -1;
    // The resolution the file states: PNG's pHYs and BMP's fields in pixels
    // per metre (0 when not stated), JPEG's JFIF density and its unit (0 no
    // unit, 1 dots per inch).
    uint32_t pngPixelsPerMetre = 0;
    int jpegDensityUnit = -1;
    int jpegDensityX = 0;
    int jpegDensityY = 0;
    uint32_t bmpPixelsPerMetreX = 0;
    uint32_t bmpPixelsPerMetreY = 0;
    // A PNG with an alpha channel: one alpha byte per pixel; empty otherwise.
    std::vector<uint8_t> alpha;

    uint32_t PixelAt(int x, int y) const;  // 0x00BBGGRR
    size_t DistinctColors() const;
    GrayImage Gray() const;
};

// Each throws std::runtime_error when the file is not a valid picture of its kind.
DecodedPicture ReadPngFile(const std::filesystem::path& file);
DecodedPicture ReadJpegFile(const std::filesystem::path& file);
DecodedPicture ReadGifFile(const std::filesystem::path& file);
DecodedPicture ReadBmpFile(const std::filesystem::path& file);

// The reader for the file's first bytes, whatever its name says.
DecodedPicture ReadPictureFile(const std::filesystem::path& file);

// A PNG file of the given pixels (rows top to bottom) with 1 (gray), 3 (RGB)
// or 4 (RGBA) channels, for logos.
void WriteTestPng(const std::filesystem::path& file, int width, int height, int channels,
                  const std::vector<uint8_t>& pixels);

} // namespace plenquor::testing
