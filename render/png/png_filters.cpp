#include "render/png/png_filters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plenquor {
namespace {

constexpr size_t kBytesPerPixel = 3;

size_t DifferingBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) count += a[i] != b[i];
    return count;
}

// How many bytes from the start, and from the end, the two agree in.
size_t CommonPrefix(const uint8_t* a, const uint8_t* b, size_t n) {
    // Most rows equal the row above: whole blocks first, compared by memcmp.
    constexpr size_t kBlock = 256;
    size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock) == 0) i += kBlock;
    for (uint64_t x, y; i + 8 <= n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return i + static_cast<size_t>(__builtin_ctzll(x ^ y)) / 8;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

size_t CommonSuffix(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    for (uint64_t x, y; i + 8 <= n; i += 8) {
        std::memcpy(&x, a + n - i - 8, 8);
        std::memcpy(&y, b + n - i - 8, 8);
        if (x != y) return i + static_cast<size_t>(__builtin_clzll(x ^ y)) / 8;
    }
    while (i < n && a[n - i - 1] == b[n - i - 1]) ++i;
    return i;
}

} // namespace

TChangedBytes FindChangedBytes(const uint8_t* row, const uint8_t* above, size_t size) {
    const size_t first = CommonPrefix(row, above, size);
    if (first == size) return {size, size};
    const size_t end = size - CommonSuffix(row + first, above + first, size - first);
    return {first, end};
}

void FilterPngRow(TPngFilter filter, const uint8_t* row, const uint8_t* above, TChangedBytes changed, size_t from,
                  size_t to, uint8_t* out) {
    if (above != nullptr && (filter == TPngFilter::kUp || filter == TPngFilter::kPaeth)) {
        const size_t worked = std::clamp(changed.first, from, to);
        const size_t workedEnd = std::clamp(changed.end + kBytesPerPixel, worked, to);
        std::memset(out, 0, worked - from);
        std::memset(out + (workedEnd - from), 0, to - workedEnd);
        out += worked - from;
        from = worked;
        to = workedEnd;
    }
    // The first pixel has nothing to its left; the rest of the row runs in
    // plain loops over unaliased pointers, which the compiler turns into
    // vector code.
    const size_t split = std::clamp(kBytesPerPixel, from, to);
    const uint8_t* __restrict cur = row;
    const uint8_t* __restrict up = above;
    uint8_t* __restrict dst = out - from;
    if (up == nullptr && filter != TPngFilter::kNone) filter = TPngFilter::kSub;  // a row of zeros above
    switch (filter) {
    case TPngFilter::kNone: std::memcpy(out, row + from, to - from); return;
    case TPngFilter::kSub:
        for (size_t i = from; i < split; ++i) dst[i] = cur[i];
        for (size_t i = split; i < to; ++i) dst[i] = static_cast<uint8_t>(cur[i] - cur[i - kBytesPerPixel]);
        return;
    case TPngFilter::kUp:
        for (size_t i = from; i < to; ++i) dst[i] = static_cast<uint8_t>(cur[i] - up[i]);
        return;
    case TPngFilter::kPaeth:
        // Nothing to the left: the prediction is the byte above.
        for (size_t i = from; i < split; ++i) dst[i] = static_cast<uint8_t>(cur[i] - up[i]);
        for (size_t i = split; i < to; ++i) {
            const int left = cur[i - kBytesPerPixel], above = up[i], aboveLeft = up[i - kBytesPerPixel];
            const int toLeft = std::abs(above - aboveLeft), toAbove = std::abs(left - aboveLeft),
                      toAboveLeft = std::abs(above - aboveLeft + left - aboveLeft);
            const int predicted = toLeft <= toAbove && toLeft <= toAboveLeft ? left
                                  : toAbove <= toAboveLeft                ? above
                                                                          : aboveLeft;
            dst[i] = static_cast<uint8_t>(cur[i] - predicted);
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
TPngFilter TPngFilterChooser::FilterFor(const uint8_t* row, const uint8_t* above, TChangedBytes changed) {
    const bool changedRow = above == nullptr || !changed.empty();
    TPngFilter filter = TPngFilter::kUp;
    if (changedRow && FPreviousChanged) {
        // Up still suits a row that differs from the one above in a few
        // bytes only (the edges of a flat logo) and costs less than Paeth.
        const size_t fewChanges = FRowSize / 32;
        if (DifferingBytes(row + changed.first, above + changed.first, changed.end - changed.first) > fewChanges) {
            filter = TPngFilter::kPaeth;
        }
    } else if (changedRow) {
        filter = TPngFilter::kSub;
    }
    FPreviousChanged = changedRow;
    return filter;
}

} // namespace plenquor
