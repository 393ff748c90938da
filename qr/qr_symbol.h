#pragma once
// The encoder's entry point: a text, an encoding choice, an error correction
// level and a quiet zone in; a square grid of dark and light modules out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qr/encoding.h"

namespace plenquor {

// The symbol without quiet zone, as columns: grid[x][y] is true when the
// module in column x, row y is dark.
using T2DBooleanArray = std::vector<std::vector<bool>>;

// One row of a symbol, 64 modules to a word: module x is bit x % 64 of
// word x / 64, set when dark. Three words hold the 177 modules of version 40.
using TModuleRow = std::array<uint64_t, 3>;

// Encodes Text with EncodeOptions (a TQRCodeEncoding ordinal) at Level,
// in version MinVersion (1..40) or the smallest larger one that holds it.
// Throws DataTooLongError when the text does not fit version 40, and
// SymbolConsistencyError when the encoding broke one of its own checks.
T2DBooleanArray BuildModuleGrid(const std::u16string& Text, int EncodeOptions, TQRECLevel Level = TQRECLevel::L,
                                int MinVersion = 1);

// The smallest version (1..40) that holds Text in Encoding at Level, as
// TQRSymbol::Encode would choose it, without building the symbol. Throws
// DataTooLongError as BuildModuleGrid does.
int SmallestVersionFor(const std::u16string& Text, TQRCodeEncoding Encoding, TQRECLevel Level);

class TQRSymbol {
public:
    // A symbol made with its final choices: the encoder runs exactly once,
    // in the chosen encoding and level. A QuietZone outside 0..100 leaves
    // the default 4. Unlike a new object, the result always holds a grid, an
    // empty text's included.
    // Throws DataTooLongError when the text, less what the encoding drops,
    // does not fit version 40 at ECLevel; SymbolConsistencyError as
    // BuildModuleGrid does. MinVersion (1..40) keeps the symbol at least
    // that large, the data and level being the same.
    static TQRSymbol Encode(std::u16string Data, TQRCodeEncoding Encoding, int QuietZone,
                            TQRECLevel ECLevel = TQRECLevel::L, int MinVersion = 1);

    // The quiet zone a symbol asked for `requested` gets: the default 4
    // when the request is outside 0..100.
    static int QuietZoneFor(int requested);

    const std::u16string& Data() const { return FData; }
    TQRCodeEncoding Encoding() const { return FEncoding; }
    int QuietZone() const { return FQuietZone; }
    TQRECLevel ECLevel() const { return FECLevel; }
    // Modules per side including the quiet zone; 0 until the first encoding.
    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    // The symbol's version 1..40; 0 until the first encoding.
    int Version() const { return FModuleRows.empty() ? 0 : (Side() - 17) / 4; }
    // Modules per side without the quiet zone; 0 until the first encoding.
    int Side() const { return static_cast<int>(FModuleRows.size()); }
    // Row Row (0 .. Side() - 1) of the symbol without the quiet zone.
    const TModuleRow& ModuleRow(int Row) const { return FModuleRows[Row]; }

    // Whether the module at Row, Column of the full grid (quiet zone
    // included) is dark; false in the quiet zone and outside the grid.
    bool GetIsBlack(int Row, int Column) const;
    bool IsBlack(int Row, int Column) const { return GetIsBlack(Row, Column); }

private:
    std::u16string FData;
    int FRows = 0;
    int FColumns = 0;
    TQRCodeEncoding FEncoding = qrAuto;
    int FQuietZone = 4;
    TQRECLevel FECLevel = TQRECLevel::L;
    std::vector<TModuleRow> FModuleRows;
};

} // namespace plenquor
