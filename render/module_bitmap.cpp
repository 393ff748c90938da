#include "render/module_bitmap.h"

namespace plenquor {

TRgbImage BuildModuleBitmap(const TQRSymbol& symbol, TColor color, TColor background) {
    TRgbImage bitmap(symbol.Rows(), symbol.Columns());
    for (int r = 0; r < symbol.Rows(); ++r) {
        for (int c = 0; c < symbol.Columns(); ++c) {
            SetColorAt(bitmap.at(c, r), symbol.IsBlack(r, c) ? color : background);
        }
    }
    return bitmap;
}

TRgbImage EncodeModuleBitmap(const std::u16string& text, TQRCodeEncoding encoding, int quietZone, TColor color,
                             TQRECLevel level, TColor background, int minVersion) {
    return BuildModuleBitmap(TQRSymbol::Encode(text, encoding, quietZone, level, minVersion), color, background);
}

} // namespace plenquor
