#include "render/png_filters.h"

#include <cstdlib>
#include <cstring>

namespace plenquor {
namespace {

constexpr size_t kBytesPerPixel = 3;

uint8_t Paeth(uint8_t left, uint8_t up, uint8_t upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Every pixel grey (red, green and blue alike): black and white symbols.
bool IsGreyRow(const uint8_t* row, int width) {
    bool grey = true;
    for (int x = 0; x < width; ++x, row += 3) grey &= row[0] == row[1] && row[1] == row[2];
    return grey;
}

size_t DifferingBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) count += a[i] != b[i];
    return count;
}

} // namespace

void FilterPngRow(TPngFilter filter, const uint8_t* row, const uint8_t* above, size_t from, size_t to,
                  uint8_t* out) {
    auto left = [&](size_t i) -> uint8_t { return i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0; };
    auto up = [&](size_t i) -> uint8_t { return above != nullptr ? above[i] : 0; };
    auto upLeft = [&](size_t i) -> uint8_t {
        return above != nullptr && i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
    };
    switch (filter) {
    case TPngFilter::kNone: std::memcpy(out, row + from, to - from); break;
    case TPngFilter::kSub:
        for (size_t i = from; i < to; ++i) *out++ = static_cast<uint8_t>(row[i] - left(i));
        break;
    case TPngFilter::kUp:
        for (size_t i = from; i < to; ++i) *out++ = static_cast<uint8_t>(row[i] - up(i));
        break;
    case TPngFilter::kAverage:
        for (size_t i = from; i < to; ++i) *out++ = static_cast<uint8_t>(row[i] - (left(i) + up(i)) / 2);
        break;
    case TPngFilter::kPaeth:
        for (size_t i = from; i < to; ++i) *out++ = static_cast<uint8_t>(row[i] - Paeth(left(i), up(i), upLeft(i)));
        break;
    }
}

// - a row equal to the row above (most rows of a stretched symbol): Up,
//   which turns it into zeros;
// - a row that changes after a run of equal rows (a module boundary): left
//   raw when grey, as its bytes already come in runs, else Sub, which turns
//   runs of a colour into zeros;
// - a row that changes after another changed row (a logo, or modules one
//   pixel high): Paeth, which predicts smooth pictures best, unless only a
//   few of its bytes changed.
TPngFilter TPngFilterChooser::FilterFor(int y, bool equalToAbove) {
    const bool changed = !equalToAbove;
    TPngFilter filter = TPngFilter::kUp;
    if (changed && FPreviousChanged) {
        // Up still suits a row that differs from the one above in a few
        // bytes only (the edges of a flat logo) and costs less than Paeth.
        const size_t fewChanges = FImage.stride() / 32;
        if (DifferingBytes(FImage.row(y), FImage.row(y - 1), FImage.stride()) > fewChanges) {
            filter = TPngFilter::kPaeth;
        }
    } else if (changed) {
        filter = IsGreyRow(FImage.row(y), FImage.width) ? TPngFilter::kNone : TPngFilter::kSub;
    }
    FPreviousChanged = changed;
    return filter;
}

} // namespace plenquor
