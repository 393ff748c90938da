#pragma once
// PNG row filters for 8-bit RGB rows, and the choice of filter for a row.
#include "render/picture.h"

#include <cstddef>
#include <cstdint>

namespace plenquor {

enum class TPngFilter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Filters bytes [from, to) of `row` into `out` (to - from bytes). `above`
// is the row above, or null for the first row (a row of zeros).
void FilterPngRow(TPngFilter filter, const uint8_t* row, const uint8_t* above, size_t from, size_t to,
                  uint8_t* out);

// Chooses each row's filter from what the row is, for a compressor that
// codes runs and repeats well. Call for every row in order; rows equal to
// the row above are found by the caller and always take Up (all zeros).
class TPngFilterChooser {
public:
    explicit TPngFilterChooser(const TRgbImage& image) : FImage(image) {}

    TPngFilter FilterFor(int y, bool equalToAbove);

private:
    const TRgbImage& FImage;
    bool FPreviousChanged = false;
};

} // namespace plenquor
