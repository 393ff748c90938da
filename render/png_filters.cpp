#include "render/png_filters.h"

#include <algorithm>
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

size_t DifferingBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) count += a[i] != b[i];
    return count;
}

} // namespace

void FilterPngRow(TPngFilter filter, const uint8_t* row, const uint8_t* above, size_t from, size_t to,
                  uint8_t* out) {
    // The first pixel has nothing to its left; the rest of the row runs in
    // plain loops the compiler turns into vector code.
    const size_t split = std::clamp(kBytesPerPixel, from, to);
    const uint8_t* cur = row;
    switch (filter) {
    case TPngFilter::kNone: std::memcpy(out, row + from, to - from); return;
    case TPngFilter::kSub:
        for (size_t i = from; i < split; ++i) *out++ = cur[i];
        for (size_t i = split; i < to; ++i) *out++ = static_cast<uint8_t>(cur[i] - cur[i - kBytesPerPixel]);
        return;
    case TPngFilter::kUp:
        if (above == nullptr) {
            std::memcpy(out, row + from, to - from);
            return;
        }
        for (size_t i = from; i < to; ++i) *out++ = static_cast<uint8_t>(cur[i] - above[i]);
        return;
    case TPngFilter::kAverage:
        for (size_t i = from; i < to; ++i) {
            const int left = i >= kBytesPerPixel ? cur[i - kBytesPerPixel] : 0;
            const int up = above != nullptr ? above[i] : 0;
            *out++ = static_cast<uint8_t>(cur[i] - (left + up) / 2);
        }
        return;
    case TPngFilter::kPaeth:
        for (size_t i = from; i < to; ++i) {
            const uint8_t left = i >= kBytesPerPixel ? cur[i - kBytesPerPixel] : 0;
            const uint8_t up = above != nullptr ? above[i] : 0;
            const uint8_t upLeft = above != nullptr && i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
            *out++ = static_cast<uint8_t>(cur[i] - Paeth(left, up, upLeft));
        }
        return;
    }
}

// - a row equal to the row above (most rows of a stretched symbol): Up,
//   which turns it into zeros;
// - a row that changes after a run of equal rows (a module boundary): Sub,
//   which turns each stretch of one colour into zeros after its first pixel;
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
        filter = TPngFilter::kSub;
    }
    FPreviousChanged = changed;
    return filter;
}

} // namespace plenquor
