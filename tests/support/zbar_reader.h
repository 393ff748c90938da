#pragma once
// Reads QR Code symbols back with zbar, an independent decoder, so tests
// compare the bytes a real reader sees with the bytes we meant to write.
#include <cstdint>
#include <string>
#include <vector>

namespace plenquor::testing {

struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major, 0 black, 255 white
};

// Draws a module grid (grid[x][y] true = dark, as the encoder returns it)
// with `scale` pixels per module and a light margin of `margin` modules.
GrayImage RenderModules(const std::vector<std::vector<bool>>& grid, int scale, int margin);

// Every QR Code symbol zbar finds, as the raw bytes of its data (zbar's
// binary mode: no character set conversion).
std::vector<std::string> DecodeQrBytes(const GrayImage& image);

} // namespace plenquor::testing
