#include "verify/scan_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plenquor {
namespace {

// Below this contrast nothing counts as dark.
constexpr int kMinContrast = 32;
constexpr int kFinderModules = 7;

int RunAcross(const TGrayPicture& picture, int x, int y, uint8_t threshold) {
    int end = x;
    const uint8_t* row = picture.row(y);
    while (end < picture.width && row[end] < threshold) ++end;
    return end - x;
}

int RunDown(const TGrayPicture& picture, int x, int y, uint8_t threshold) {
    int end = y;
    while (end < picture.height && picture.row(end)[x] < threshold) ++end;
    return end - y;
}

TAxisScale AxisScaleFor(int finderRun) {
    const double module = static_cast<double>(finderRun) / kFinderModules;
    TAxisScale scale;
    if (module >= 2 * kTargetModulePixels) scale.down = static_cast<int>(module / kTargetModulePixels);
    else if (module < kTargetModulePixels - 1) scale.up = static_cast<int>(std::ceil(kTargetModulePixels / module));
    return scale;
}

// Each output pixel the mean of a dx x dy box; a remainder at the right or
// bottom edge, less than a box, is dropped. The rows of a box are summed
// column by column first, a loop the compiler turns into vector code; rows
// the decoder knows to be equal are added once, times their number.
TGrayPicture Shrink(const TGrayPicture& in, int dx, int dy) {
    TGrayPicture out;
    out.width = in.width / dx;
    out.height = in.height / dy;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    const size_t columns = static_cast<size_t>(out.width) * dx;
    std::vector<uint32_t> sums(columns);
    const uint32_t area = static_cast<uint32_t>(dx) * static_cast<uint32_t>(dy);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int r = 0; r < dy;) {
            const int first = y * dy + r;
            uint32_t times = 1;
            if (!in.sameAsAbove.empty())
                while (r + static_cast<int>(times) < dy && in.sameAsAbove[first + times] != 0) ++times;
            const uint8_t* row = in.row(first);
            for (size_t x = 0; x < columns; ++x) sums[x] += times * row[x];
            r += static_cast<int>(times);
        }
        uint8_t* outRow = out.row(y);
        const uint32_t* box = sums.data();
        for (int x = 0; x < out.width; ++x) {
            uint32_t sum = 0;
            for (int c = 0; c < dx; ++c) sum += *box++;
            outRow[x] = static_cast<uint8_t>((sum + area / 2) / area);
        }
    }
    return out;
}

// Each pixel repeated ux times across and uy times down.
TGrayPicture Enlarge(const TGrayPicture& in, int ux, int uy) {
    TGrayPicture out;
    out.width = in.width * ux;
    out.height = in.height * uy;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < in.height; ++y) {
        const uint8_t* row = in.row(y);
        uint8_t* first = out.row(y * uy);
        for (int x = 0; x < in.width; ++x) std::memset(first + static_cast<size_t>(x) * ux, row[x], static_cast<size_t>(ux));
        for (int r = 1; r < uy; ++r) std::memcpy(out.row(y * uy + r), first, static_cast<size_t>(out.width));
    }
    return out;
}

TGrayPicture WithBorder(const TGrayPicture& in, int border) {
    TGrayPicture out;
    out.width = in.width + 2 * border;
    out.height = in.height + 2 * border;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 255);
    for (int y = 0; y < in.height; ++y)
        std::memcpy(out.row(y + border) + border, in.row(y), static_cast<size_t>(in.width));
    return out;
}

} // namespace

TScanScale ScaleForScanning(const TGrayPicture& picture) {
    if (picture.pixels.empty()) return {};
    // Every fourth row is enough to know the two colours.
    uint8_t darkest = 255, lightest = 0;
    for (int y = 0; y < picture.height; y += 4) {
        // Plain minimum and maximum loops, which the compiler turns into vector code.
        const uint8_t* row = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            darkest = std::min(darkest, row[x]);
            lightest = std::max(lightest, row[x]);
        }
    }
    if (lightest - darkest < kMinContrast) return {};
    const auto threshold = static_cast<uint8_t>((darkest + lightest + 1) / 2);

    // The first row with a dark pixel is found by its minimum, then the pixel.
    int firstDarkRow = 0;
    for (; firstDarkRow < picture.height; ++firstDarkRow) {
        const uint8_t* row = picture.row(firstDarkRow);
        uint8_t rowDarkest = 255;
        for (int x = 0; x < picture.width; ++x) rowDarkest = std::min(rowDarkest, row[x]);
        if (rowDarkest < threshold) break;
    }
    if (firstDarkRow == picture.height) return {};
    const uint8_t* darkRow = picture.row(firstDarkRow);
    const auto first = std::find_if(darkRow, darkRow + picture.width, [threshold](uint8_t gray) { return gray < threshold; });
    const auto index = static_cast<size_t>(firstDarkRow) * picture.width + static_cast<size_t>(first - darkRow);
    const int left = static_cast<int>(index % picture.width);
    const int top = static_cast<int>(index / picture.width);
    // The first row and column may be blurred edges: measure each run
    // through the middle of the finder's first module found by the other.
    int across = RunAcross(picture, left, top, threshold);
    const int down = RunDown(picture, std::min(left + across / (2 * kFinderModules), picture.width - 1), top, threshold);
    across = RunAcross(picture, left, std::min(top + down / (2 * kFinderModules), picture.height - 1), threshold);
    return {AxisScaleFor(across), AxisScaleFor(down)};
}

TGrayPicture Rescale(const TGrayPicture& picture, const TScanScale& scale, int border) {
    const TGrayPicture* current = &picture;
    TGrayPicture shrunk, enlarged;
    if (scale.x.down > 1 || scale.y.down > 1) {
        shrunk = Shrink(*current, scale.x.down, scale.y.down);
        current = &shrunk;
    }
    if (scale.x.up > 1 || scale.y.up > 1) {
        enlarged = Enlarge(*current, scale.x.up, scale.y.up);
        current = &enlarged;
    }
    return WithBorder(*current, border);
}

} // namespace plenquor
