/*
 * Draws a QR module grid as an 8-bit gray image and reads it back with zbar. DecodeQrBytes sets
 * zbar to look for QR Code only, in binary mode, so the bytes come back unconverted.
 */
#include "tests/support/zbar_reader.h"

#include <zbar.h>

namespace plenquor::testing {

using namespace zbar;

GrayImage RenderModules(const std::vector<std::vector<bool>>& grid, int scale, int margin) {
    const int modules = static_cast<int>(grid.size());
    GrayImage image;
    // A square of (modules + 2 × margin) × scale pixels: 21 modules, margin 4 and scale 4 give
    // 116.
    image.width = image.height = (modules + 2 * margin) * scale;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 255);
    // The grid is indexed [x][y], column first, so x and y are swapped here for the row-major
    // pixel index.
    for (int x = 0; x < modules; ++x)
        for (int y = 0; y < modules; ++y) {
            if (!grid[x][y]) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    image.pixels[static_cast<size_t>((y + margin) * scale + dy) * image.width + (x + margin) * scale + dx] = 0;
        }
    return image;
}

std::vector<std::string> DecodeQrBytes(const GrayImage& image) {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Turns off every symbology, then enables QR Code alone, in binary mode.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);

    zbar_image_t* zimage = zbar_image_create();
    // Y800 is one gray byte per pixel, the same layout as `pixels`.
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, static_cast<unsigned>(image.width), static_cast<unsigned>(image.height));
    // No cleanup handler, so zbar borrows `pixels` without freeing it; `image` must outlive
    // `zimage`, which is destroyed below.
    zbar_image_set_data(zimage, image.pixels.data(), image.pixels.size(), nullptr);

    std::vector<std::string> results;
    // zbar_scan_image returns how many symbols it found, or a negative number on error.
    if (zbar_scan_image(scanner, zimage) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage); symbol != nullptr;
             symbol = zbar_symbol_next(symbol)) {
            results.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
        }
    }
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    return results;
}

} // namespace plenquor::testing
