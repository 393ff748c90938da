#pragma once
// PNG row filters for 8-bit RGB rows, and the choice of filter for a row.
#include <cstddef>
#include <cstdint>

namespace plenquor {

// The filter types this writer uses (PNG's Average, type 3, it does not).
enum class TPngFilter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kPaeth = 4 };

// The bytes of a row that differ from the row above, [first, end); empty
// when the two rows are equal.
struct TChangedBytes {
    size_t first = 0;
    size_t end = 0;
    bool empty() const { return first == end; }
};

TChangedBytes FindChangedBytes(const uint8_t* row, const uint8_t* above, size_t size);

// Filters bytes [from, to) of `row` into `out` (to - from bytes). `above`
// is the row above, or null for the first row (a row of zeros). Up and
// Paeth give zeros wherever a pixel and the one to its left equal those
// above them, so they are worked out only around the `changed` bytes.
void FilterPngRow(TPngFilter filter, const uint8_t* row, const uint8_t* above, TChangedBytes changed, size_t from,
                  size_t to, uint8_t* out);

// Chooses each row's filter from what the row is, for a compressor that
// codes runs and repeats well. Call for every row in order, the first row
// with no row above.
class TPngFilterChooser {
public:
    explicit TPngFilterChooser(size_t rowSize) : FRowSize(rowSize) {}

    TPngFilter FilterFor(const uint8_t* row, const uint8_t* above, TChangedBytes changed);

private:
    size_t FRowSize;
    bool FPreviousChanged = false;
};

} // namespace plenquor
