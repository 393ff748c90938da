#include "render/module_bitmap.h"

namespace plenquor {

TRgbImage BuildModuleBitmap(const TQRSymbol& symbol, TColor color) {
    TRgbImage bitmap(symbol.Rows(), symbol.Columns());
    for (int r = 0; r < symbol.Rows(); ++r) {
        for (int c = 0; c < symbol.Columns(); ++c) {
            const TColor pixel = symbol.IsBlack(r, c) ? color : kWhite;
            uint8_t* p = bitmap.at(c, r);
            p[0] = RedOf(pixel);
            p[1] = GreenOf(pixel);
            p[2] = BlueOf(pixel);
        }
    }
    return bitmap;
}

TRgbImage EncodeModuleBitmap(const std::u16string& text, TQRCodeEncoding encoding, int quietZone,
                             TColor color) {
    TQRSymbol symbol;
    symbol.SetData(text);
    symbol.SetEncoding(encoding);
    symbol.SetQuietZone(quietZone);
    return BuildModuleBitmap(symbol, color);
}

} // namespace plenquor
