/*
 * Runs the encoder and turns its packed module rows into what callers read: a column-indexed
 * boolean grid, a smallest version, or a TQRSymbol that keeps the rows and answers per-module
 * queries. Each entry point builds its own TEncoder and calls RequireConsistentEncoding on it
 * before reading any result.
 */
#include "qr/qr_symbol.h"

#include "qr/encoder.h"
#include "qr/packed_matrix.h"

#include <type_traits>

namespace plenquor {
// Rows are taken from the packed matrix as they are, so both types must stay identical.
static_assert(std::is_same_v<TModuleRow, TPackedMatrix::Line>);

namespace {

// The symbol's rows, packed; none when the encoder made no symbol.
std::vector<TModuleRow> EncodeModuleRows(const std::u16string& Text, int EncodeOptions, TQRECLevel Level,
                                         int MinVersion) {
    TEncoder encoder;
    TQRCode code;
    encoder.EncodeText(Text, EncodeOptions, ErrorCorrectionLevelFor(Level), code, MinVersion);
    RequireConsistentEncoding(encoder);
    // An empty vector makes the side, and so the grid, zero.
    if (code.Modules() == nullptr) return {};
    return code.Modules()->Rows;
}

} // namespace

T2DBooleanArray BuildModuleGrid(const std::u16string& Text, int EncodeOptions, TQRECLevel Level, int MinVersion) {
    const std::vector<TModuleRow> rows = EncodeModuleRows(Text, EncodeOptions, Level, MinVersion);
    const int side = static_cast<int>(rows.size());
    T2DBooleanArray grid(side, std::vector<bool>(side, false));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) grid[x][y] = (rows[y][x >> 6] >> (x & 63)) & 1;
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
    symbol.FModuleRows = EncodeModuleRows(Data, Encoding, ECLevel, MinVersion);
    symbol.FData = std::move(Data);
    symbol.FEncoding = Encoding;
    symbol.FQuietZone = QuietZoneFor(QuietZone);
    symbol.FECLevel = ECLevel;
    // The quiet zone counts on both sides: side 21 with quiet zone 4 gives 29.
    symbol.FRows = symbol.Side() + 2 * symbol.FQuietZone;
    symbol.FColumns = symbol.FRows;
    return symbol;
}

int TQRSymbol::QuietZoneFor(int requested) { return requested >= 0 && requested <= 100 ? requested : 4; }

bool TQRSymbol::GetIsBlack(int Row, int Column) const {
    const int r = Row - FQuietZone;
    const int c = Column - FQuietZone;
    if (r < 0 || c < 0 || r >= Side() || c >= Side()) return false;
    // Module c of the row is bit c % 64 of word c / 64.
    return (FModuleRows[r][c >> 6] >> (c & 63)) & 1;
}

} // namespace plenquor
