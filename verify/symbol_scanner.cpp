/*
 * Runs zbar over a grey picture and returns the data of each QR symbol it finds. Each call makes
 * its own scanner, limited to QR with binary output and scanning every second line in each
 * direction. The picture's pixels are lent to a zbar image with no cleanup handler, and the
 * symbols are read from that image before the image and scanner are destroyed.
 */
#include "verify/symbol_scanner.h"

#include <zbar.h>

#include <memory>

namespace plenquor {

using namespace zbar;  // zbar.h puts its C interface in this namespace for C++

std::vector<std::string> ScanQrSymbols(const TGrayPicture& picture) {
    std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(zbar_image_scanner_create(),
                                                                                        zbar_image_scanner_destroy);
    // Disabling every symbology first leaves QR as the only one enabled.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    // A density of 2 scans every second row and every second column.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_X_DENSITY, 2);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_Y_DENSITY, 2);

    std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(), zbar_image_destroy);
    // Y800 is 8-bit grey at one byte per pixel, which matches the picture's width-by-height pixel
    // layout.
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height));
    // zbar only reads the pixels; the picture outlives the image.
    zbar_image_set_data(image.get(), picture.pixels.data(), picture.pixels.size(), nullptr);

    std::vector<std::string> symbols;
    // zbar_scan_image returns the number of symbols found, or a negative value on error, so only a
    // positive result is read.
    if (zbar_scan_image(scanner.get(), image.get()) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol != nullptr;
             symbol = zbar_symbol_next(symbol))
            symbols.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
    return symbols;
}

} // namespace plenquor
