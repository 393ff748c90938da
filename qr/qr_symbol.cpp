#include "qr/qr_symbol.h"

#include "qr/encoder.h"

namespace plenquor {
namespace {

TErrorCorrectionLevel ToLevel(TQRECLevel level) {
    switch (level) {
        case TQRECLevel::M: return TErrorCorrectionLevel::M();
        case TQRECLevel::Q: return TErrorCorrectionLevel::Q();
        case TQRECLevel::H: return TErrorCorrectionLevel::H();
        default: return TErrorCorrectionLevel::L();
    }
}

bool IsQuietZoneInRange(int value) { return value >= 0 && value <= 100; }

} // namespace

T2DBooleanArray BuildModuleGrid(const std::u16string& Text, int EncodeOptions, TQRECLevel Level) {
    TEncoder encoder;
    TQRCode code;
    encoder.EncodeText(Text, EncodeOptions, ToLevel(Level), code);
    RequireConsistentEncoding(encoder);
    T2DBooleanArray grid;
    const TByteMatrix* matrix = code.Matrix();
    if (matrix == nullptr) return grid;
    const int side = matrix->Width();
    grid.assign(side, std::vector<bool>(side, false));
    const uint8_t* cells = matrix->Data();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) grid[x][y] = cells[y * side + x] == 1;
    return grid;
}

TQRSymbol TQRSymbol::Encode(std::u16string Data, TQRCodeEncoding Encoding, int QuietZone, TQRECLevel ECLevel) {
    TQRSymbol symbol;
    symbol.FElements = BuildModuleGrid(Data, Encoding, ECLevel);
    symbol.FData = std::move(Data);
    symbol.FEncoding = Encoding;
    if (IsQuietZoneInRange(QuietZone)) symbol.FQuietZone = QuietZone;
    symbol.FECLevel = ECLevel;
    symbol.FRows = static_cast<int>(symbol.FElements.size()) + 2 * symbol.FQuietZone;
    symbol.FColumns = symbol.FRows;
    return symbol;
}

bool TQRSymbol::GetIsBlack(int Row, int Column) const {
    const int r = Row - FQuietZone;
    const int c = Column - FQuietZone;
    if (r < 0 || c < 0 || static_cast<size_t>(c) >= FElements.size()) return false;
    const std::vector<bool>& column = FElements[c];
    if (static_cast<size_t>(r) >= column.size()) return false;
    return column[r];
}

} // namespace plenquor
