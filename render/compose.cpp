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
    const int first = std::max(begin, 0);
    const int last = std::min(end, limit);
    std::vector<int> map;
    if (first >= last) return map;
    map.reserve(static_cast<size_t>(last - first));
    // The quotient and remainder step by sourceLength / boxLength per
    // coordinate, without a division each.
    const int64_t offset = (first - int64_t{begin}) * sourceLength;
    int64_t quotient = offset / boxLength, remainder = offset % boxLength;
    const int64_t stepQuotient = sourceLength / boxLength, stepRemainder = sourceLength % boxLength;
    for (int t = first; t < last; ++t) {
        map.push_back(static_cast<int>(quotient));
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= boxLength) {
            remainder -= boxLength;
            ++quotient;
        }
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

// The map as runs of equal entries.
std::vector<TColumnRun> ColumnRuns(const std::vector<int>& map) {
    std::vector<TColumnRun> runs;
    for (const int source : map) {
        if (!runs.empty() && runs.back().source == source) {
            ++runs.back().count;
        } else {
            runs.push_back({source, 1});
        }
    }
    return runs;
}

uint8_t Blend(uint8_t under, uint8_t over, unsigned alpha) {
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

// `count` copies of one RGB pixel, eight pixels (24 bytes) at a time.
void FillPixels(uint8_t* out, const uint8_t* pixel, size_t count) {
    uint8_t eight[24];
    for (int i = 0; i < 24; i += 3) std::memcpy(eight + i, pixel, 3);
    for (; count >= 8; count -= 8, out += 24) std::memcpy(out, eight, 24);
    std::memcpy(out, eight, 3 * count);
}

// One row of the stretch: each run of columns filled with its source pixel.
void StretchRow(const uint8_t* in, const std::vector<TColumnRun>& runs, uint8_t* out) {
    for (const TColumnRun& run : runs) {
        FillPixels(out, in + 3 * static_cast<size_t>(run.source), run.count);
        out += 3 * static_cast<size_t>(run.count);
    }
}

// One row of the logo blended over `out`, which starts at the logo's first
// column.
void BlendLogoRow(const uint8_t* in, const std::vector<int>& columns, uint8_t* out) {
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

// `over` laid over `under`, both RGBA with straight alpha.
void BlendOver(uint8_t* under, const uint8_t* over) {
    const unsigned overAlpha = over[3];
    if (overAlpha == 0) return;
    const unsigned overWeight = overAlpha * 255;               // in 255ths of 255ths
    const unsigned underWeight = under[3] * (255 - overAlpha);
    const unsigned total = overWeight + underWeight;
    for (int c = 0; c < 3; ++c) {
        under[c] = static_cast<uint8_t>((over[c] * overWeight + under[c] * underWeight + total / 2) / total);
    }
    under[3] = static_cast<uint8_t>((total + 127) / 255);
}

// Calls blendRow(logo row, logo column of each pixel, first target pixel)
// for each target row that `box` covers, clipped to the target.
template <typename Target, typename BlendRow>
void ForEachLogoRow(const TRgbaImage& logo, Target& target, TRect box, BlendRow blendRow) {
    if (logo.empty() || target.empty() || box.width() <= 0 || box.height() <= 0) return;
    const std::vector<int> columns = LogoMap(box.left, box.right, target.width, logo.width);
    const std::vector<int> rows = LogoMap(box.top, box.bottom, target.height, logo.height);
    const int firstColumn = std::max(box.left, 0);
    const int firstRow = std::max(box.top, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        blendRow(logo.row(rows[i]), columns, target.at(firstColumn, firstRow + static_cast<int>(i)));
    }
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
    const std::vector<TColumnRun> columnRuns = ColumnRuns(columns);

    int previousSourceRow = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        uint8_t* out = target.at(firstColumn, firstRow + static_cast<int>(i));
        if (rows[i] == previousSourceRow) {
            // Most rows repeat the one above: copy it whole.
            std::memcpy(out, out - target.stride(), rowBytes);
            continue;
        }
        StretchRow(source.row(rows[i]), columnRuns, out);
        previousSourceRow = rows[i];
    }
}

void BlendLogoInto(const TRgbaImage& logo, TRgbImage& target, TRect box) {
    ForEachLogoRow(logo, target, box, [](const uint8_t* logoRow, const std::vector<int>& columns, uint8_t* out) {
        BlendLogoRow(logoRow, columns, out);
    });
}

void LayLogoOver(const TRgbaImage& logo, TRgbaImage& target, TRect box) {
    ForEachLogoRow(logo, target, box, [](const uint8_t* logoRow, const std::vector<int>& columns, uint8_t* out) {
        for (size_t x = 0; x < columns.size(); ++x, out += 4) BlendOver(out, logoRow + 4 * columns[x]);
    });
}

TComposedRows::TComposedRows(const TRgbImage& bitmap, int width, int height, const TRgbaImage* logo,
                             TRect logoBox)
    : FBitmap(bitmap), FWidth(width), FHeight(height), FLogo(logo) {
    if (!bitmap.empty()) {
        FColumns = ColumnRuns(StretchMap(0, width, width, bitmap.width));
        FRows = StretchMap(0, height, height, bitmap.height);
    }
    if (logo != nullptr && !logo->empty() && logoBox.width() > 0 && logoBox.height() > 0) {
        FLogoColumns = LogoMap(logoBox.left, logoBox.right, width, logo->width);
        FLogoRows = LogoMap(logoBox.top, logoBox.bottom, height, logo->height);
        FLogoLeft = std::max(logoBox.left, 0);
        FLogoTop = std::max(logoBox.top, 0);
    }
    for (std::vector<uint8_t>& buffer : FBuffers) buffer.resize(static_cast<size_t>(width) * 3);
}

int TComposedRows::LogoRowAt(int y) const {
    const int i = y - FLogoTop;
    return i >= 0 && i < static_cast<int>(FLogoRows.size()) ? FLogoRows[i] : -1;
}

const uint8_t* TComposedRows::Row(int y) {
    uint8_t* out = FBuffers[FNextBuffer].data();
    FNextBuffer ^= 1;
    if (FRows.empty()) {
        // No symbol: black, as a new picture.
        std::memset(out, 0, static_cast<size_t>(FWidth) * 3);
    } else {
        StretchRow(FBitmap.row(FRows[y]), FColumns, out);
    }
    const int logoRow = LogoRowAt(y);
    if (logoRow >= 0 && !FLogoColumns.empty()) BlendLogoRow(FLogo->row(logoRow), FLogoColumns, out + 3 * FLogoLeft);
    return out;
}

bool TComposedRows::RepeatsRowAbove(int y) const {
    if (y < 1 || FRows.empty() || FRows[y] != FRows[y - 1]) return false;
    return LogoRowAt(y) == LogoRowAt(y - 1);
}

} // namespace plenquor
