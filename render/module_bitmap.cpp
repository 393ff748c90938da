/*
 * Draws a symbol at one pixel per module: every pixel is first set to the background, then each
 * set bit of the symbol's module rows is painted in the module colour, shifted right and down by
 * the quiet zone.
 */
#include "render/module_bitmap.h"

namespace plenquor {

TRgbImage BuildModuleBitmap(const TQRSymbol& symbol, TColor color, TColor background) {
    TRgbImage bitmap(symbol.Rows(), symbol.Columns());
    for (int r = 0; r < symbol.Rows(); ++r) {
        for (int c = 0; c < symbol.Columns(); ++c) SetColorAt(bitmap.at(c, r), background);
    }
    // Then the dark modules, found a word of a row at a time.
    const int zone = symbol.QuietZone();
    for (int r = 0; r < symbol.Side(); ++r) {
        const TModuleRow& row = symbol.ModuleRow(r);
        for (size_t w = 0; w < row.size(); ++w) {
            // Clearing the lowest set bit each pass visits only dark modules: word 1 holding
            // 0b1010 gives columns 65 and 67.
            for (uint64_t dark = row[w]; dark != 0; dark &= dark - 1) {
                const int c = static_cast<int>(64 * w) + __builtin_ctzll(dark);
                SetColorAt(bitmap.at(zone + c, zone + r), color);
            }
        }
    }
    return bitmap;
}

TRgbImage EncodeModuleBitmap(const std::u16string& text, TQRCodeEncoding encoding, int quietZone, TColor color,
                             TQRECLevel level, TColor background, int minVersion) {
    return BuildModuleBitmap(TQRSymbol::Encode(text, encoding, quietZone, level, minVersion), color, background);
}

} // namespace plenquor
