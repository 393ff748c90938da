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
    symbol.FData = std::move(Data);
    symbol.FEncoding = Encoding;
    if (IsQuietZoneInRange(QuietZone)) symbol.FQuietZone = QuietZone;
    symbol.FECLevel = ECLevel;
    symbol.Regenerate();
    return symbol;
}

void TQRSymbol::SetData(const std::u16string& Value) {
    if (Value == FData) return;
    FData = Value;
    Regenerate();
}

void TQRSymbol::SetEncoding(TQRCodeEncoding Value) {
    if (Value == FEncoding) return;
    FEncoding = Value;
    Regenerate();
}

void TQRSymbol::SetQuietZone(int Value) {
    if (Value == FQuietZone || !IsQuietZoneInRange(Value)) return;
    FQuietZone = Value;
    Regenerate();
}

void TQRSymbol::SetECLevel(TQRECLevel Value) {
    if (Value == FECLevel) return;
    FECLevel = Value;
    Regenerate();
}

void TQRSymbol::Regenerate() {
    // Built aside first, so a text that does not fit leaves the grid alone.
    T2DBooleanArray grid = BuildModuleGrid(FData, FEncoding, FECLevel);
    FElements = std::move(grid);
    FRows = static_cast<int>(FElements.size()) + 2 * FQuietZone;
    FColumns = FRows;
}

bool TQRSymbol::GetIsBlack(int Row, int Column) const {
    // Bounded by the grid itself, not by Rows: after a failed write Rows
    // still counts the old quiet zone while FQuietZone holds the new one.
    const int r = Row - FQuietZone;
    const int c = Column - FQuietZone;
    if (r < 0 || c < 0 || static_cast<size_t>(c) >= FElements.size()) return false;
    const std::vector<bool>& column = FElements[c];
    if (static_cast<size_t>(r) >= column.size()) return false;
    return column[r];
}

} // namespace plenquor
