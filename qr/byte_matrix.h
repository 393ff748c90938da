#pragma once
// The square grid of module values that the matrix builder fills and the
// mask evaluation reads. Cells hold 0 (light), 1 (dark) or 255 (unset).
// Accessors take (X, Y) = (column, row); storage is indexed [row][column].
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plenquor {

class TByteMatrix {
public:
    // Row-major view of the storage itself: GetArray()[Y][X].
    class Rows {
    public:
        explicit Rows(uint8_t* base, int width) : FBase(base), FWidth(width) {}
        uint8_t* operator[](int y) const { return FBase + static_cast<ptrdiff_t>(y) * FWidth; }

    private:
        uint8_t* FBase;
        int FWidth;
    };

    TByteMatrix(int Width, int Height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // The cell at column X, row Y; a stored 255 reads as -1 (unset).
    int Get(int X, int Y) const {
        const uint8_t v = Bytes[static_cast<size_t>(Y) * FWidth + X];
        return v == 255 ? -1 : v;
    }
    void SetBoolean(int X, int Y, bool Value) { Bytes[static_cast<size_t>(Y) * FWidth + X] = Value ? 1 : 0; }
    // Stores the low 8 bits of Value, so -1 is stored as 255.
    void SetInteger(int X, int Y, int Value) { Bytes[static_cast<size_t>(Y) * FWidth + X] = static_cast<uint8_t>(Value); }
    void Clear(uint8_t Value);

    Rows GetArray() { return Rows(Bytes.data(), FWidth); }
    const uint8_t* Data() const { return Bytes.data(); }

private:
    std::vector<uint8_t> Bytes;
    int FWidth;
    int FHeight;
};

} // namespace plenquor
