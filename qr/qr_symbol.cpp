#include "qr/qr_symbol.h"

#include "qr/encoder.h"

namespace plenquor {
T2DBooleanArray BuildModuleGrid(const std::u16string& Text, int EncodeOptions, TQRECLevel Level, int MinVersion) {
    TEncoder encoder;
    TQRCode code;
    encoder.EncodeText(Text, EncodeOptions, ErrorCorrectionLevelFor(Level), code, MinVersion);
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

int SmallestVersionFor(const std::u16string& Text, TQRCodeEncoding Encoding, TQRECLevel Level) {
    TEncoder encoder;
    TQRCode code;
    encoder.BuildDataCodewords(Text, Encoding, ErrorCorrectionLevelFor(Level), code);
    RequireConsistentEncoding(encoder);
    return code.Version();
}

TQRSymbol TQRSymbol::Encode(std::u16string Data, TQRCodeEncoding Encoding, int QuietZone, TQRECLevel ECLevel,
                            int MinVersion) {
    TQRSymbol symbol;
    symbol.FElements = BuildModuleGrid(Data, Encoding, ECLevel, MinVersion);
    symbol.FData = std::move(Data);
    symbol.FEncoding = Encoding;
    symbol.FQuietZone = QuietZoneFor(QuietZone);
    symbol.FECLevel = ECLevel;
    symbol.FRows = static_cast<int>(symbol.FElements.size()) + 2 * symbol.FQuietZone;
    symbol.FColumns = symbol.FRows;
    return symbol;
}

int TQRSymbol::QuietZoneFor(int requested) { return requested >= 0 && requested <= 100 ? requested : 4; }

bool TQRSymbol::GetIsBlack(int Row, int Column) const {
    const int r = Row - FQuietZone;
    const int c = Column - FQuietZone;
    if (r < 0 || c < 0 || static_cast<size_t>(c) >= FElements.size()) return false;
    const std::vector<bool>& column = FElements[c];
    if (static_cast<size_t>(r) >= column.size()) return false;
    return column[r];
}

} // namespace plenquor
