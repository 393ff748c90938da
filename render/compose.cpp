#include "render/compose.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace plenquor {
namespace {

// For each target coordinate from `begin` to `end` (clipped to 0..limit),
// the source coordinate that nearest-neighbour stretching picks: the
// offset inside the box times the source length over the box length.
std::vector<int> StretchMap(int begin, int end, int limit, int sourceLength) {
    const int64_t boxLength = int64_t{end} - begin;
    std::vector<int> map;
    for (int t = std::max(begin, 0); t < std::min(end, limit); ++t) {
        map.push_back(static_cast<int>((t - int64_t{begin}) * sourceLength / boxLength));
    }
    return map;
}

// The logo pixel for offset u inside a box of `boxLength`: trunc(u / (boxLength / logoLength)).
std::vector<int> LogoMap(int begin, int end, int limit, int logoLength) {
    const double step = static_cast<double>(int64_t{end} - begin) / logoLength;
    std::vector<int> map;
    for (int t = std::max(begin, 0); t < std::min(end, limit); ++t) {
        const int pick = static_cast<int>(std::trunc((t - begin) / step));
        map.push_back(std::clamp(pick, 0, logoLength - 1));
    }
    return map;
}

uint8_t Blend(uint8_t under, uint8_t over, unsigned alpha) {
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

} // namespace

void StretchInto(const TRgbImage& source, TRgbImage& target, TRect box) {
    if (source.empty() || target.empty() || box.width() <= 0 || box.height() <= 0) return;
    const std::vector<int> columns = StretchMap(box.left, box.right, target.width, source.width);
    const std::vector<int> rows = StretchMap(box.top, box.bottom, target.height, source.height);
    if (columns.empty()) return;
    const int firstColumn = std::max(box.left, 0);
    const int firstRow = std::max(box.top, 0);
    const size_t rowBytes = columns.size() * 3;

    int previousSourceRow = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        uint8_t* out = target.at(firstColumn, firstRow + static_cast<int>(i));
        if (rows[i] == previousSourceRow) {
            // Most rows repeat the one above: copy it whole.
            std::memcpy(out, out - target.stride(), rowBytes);
            continue;
        }
        const uint8_t* in = source.row(rows[i]);
        for (size_t x = 0; x < columns.size(); ++x) {
            std::memcpy(out + 3 * x, in + 3 * columns[x], 3);
        }
        previousSourceRow = rows[i];
    }
}

void BlendLogoInto(const TRgbaImage& logo, TRgbImage& target, TRect box) {
    if (logo.empty() || target.empty() || box.width() <= 0 || box.height() <= 0) return;
    const std::vector<int> columns = LogoMap(box.left, box.right, target.width, logo.width);
    const std::vector<int> rows = LogoMap(box.top, box.bottom, target.height, logo.height);
    const int firstColumn = std::max(box.left, 0);
    const int firstRow = std::max(box.top, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        uint8_t* out = target.at(firstColumn, firstRow + static_cast<int>(i));
        const uint8_t* in = logo.row(rows[i]);
        for (size_t x = 0; x < columns.size(); ++x, out += 3) {
            const uint8_t* pixel = in + 4 * columns[x];
            const unsigned alpha = pixel[3];
            if (alpha == 0) continue;
            if (alpha == 255) {  // the formula gives the logo pixel itself
                std::memcpy(out, pixel, 3);
                continue;
            }
            out[0] = Blend(out[0], pixel[0], alpha);
            out[1] = Blend(out[1], pixel[1], alpha);
            out[2] = Blend(out[2], pixel[2], alpha);
        }
    }
}

} // namespace plenquor
