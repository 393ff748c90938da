#pragma once
// The encoder's entry point: a text, an encoding choice, an error correction
// level and a quiet zone in; a square grid of dark and light modules out.
#include <string>
#include <vector>

#include "qr/encoding.h"

namespace plenquor {

// The symbol without quiet zone, as columns: grid[x][y] is true when the
// module in column x, row y is dark.
using T2DBooleanArray = std::vector<std::vector<bool>>;

// Encodes Text with EncodeOptions (a TQRCodeEncoding ordinal) at Level.
// Throws DataTooLongError when the text does not fit version 40, and
// SymbolConsistencyError when the encoding broke one of its own checks.
T2DBooleanArray BuildModuleGrid(const std::u16string& Text, int EncodeOptions, TQRECLevel Level = TQRECLevel::L);

class TQRSymbol {
public:
    // A symbol made with its final choices: the encoder runs exactly once,
    // in the chosen encoding and level. A QuietZone outside 0..100 leaves
    // the default 4. Unlike a new object, the result always holds a grid, an
    // empty text's included.
    // Throws DataTooLongError when the text, less what the encoding drops,
    // does not fit version 40 at ECLevel; SymbolConsistencyError as
    // BuildModuleGrid does.
    static TQRSymbol Encode(std::u16string Data, TQRCodeEncoding Encoding, int QuietZone,
                            TQRECLevel ECLevel = TQRECLevel::L);

    const std::u16string& Data() const { return FData; }
    TQRCodeEncoding Encoding() const { return FEncoding; }
    int QuietZone() const { return FQuietZone; }
    TQRECLevel ECLevel() const { return FECLevel; }
    // Modules per side including the quiet zone; 0 until the first encoding.
    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }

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
    T2DBooleanArray FElements;
};

} // namespace plenquor
