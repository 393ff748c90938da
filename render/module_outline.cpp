#include "render/module_outline.h"

#include <cstdint>

namespace plenquor {
namespace {

// The four ways along the grid's lines, as bits of a corner's way out.
enum TStep : uint8_t { kRight = 1, kDown = 2, kLeft = 4, kUp = 8 };

struct TGridEdges {
    int width = 0;  // corners across
    std::vector<uint8_t> out;  // per corner, the unused edges that leave it

    uint8_t& at(int x, int y) { return out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

TModuleCorner Next(TModuleCorner corner, TStep step) {
    switch (step) {
    case kRight: return {corner.x + 1, corner.y};
    case kDown: return {corner.x, corner.y + 1};
    case kLeft: return {corner.x - 1, corner.y};
    case kUp: return {corner.x, corner.y - 1};
    }
    return corner;
}

// Every side of a dark module that borders a light one (or the bitmap's
// edge), directed so that the dark module lies on its right.
TGridEdges BorderEdges(const TRgbImage& bitmap, TColor light) {
    TGridEdges edges{bitmap.width + 1, std::vector<uint8_t>(static_cast<size_t>(bitmap.width + 1) *
                                                              static_cast<size_t>(bitmap.height + 1))};
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height && PixelColor(bitmap, x, y) != light;
    };
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (!dark(x, y)) continue;
            if (!dark(x, y - 1)) edges.at(x, y) |= kRight;
            if (!dark(x + 1, y)) edges.at(x + 1, y) |= kDown;
            if (!dark(x, y + 1)) edges.at(x + 1, y + 1) |= kLeft;
            if (!dark(x - 1, y)) edges.at(x, y + 1) |= kUp;
        }
    }
    return edges;
}

// Follows unused edges from `start` until they come back to it. A corner
// where two dark modules touch only diagonally has two ways out; either
// gives outlines that fill the same modules.
TModuleOutline TraceOutline(TGridEdges& edges, TModuleCorner start) {
    TModuleOutline outline;
    TModuleCorner corner = start;
    uint8_t previous = 0;
    do {
        uint8_t& ways = edges.at(corner.x, corner.y);
        const auto step = static_cast<TStep>(ways & -ways);  // the lowest way left
        ways &= static_cast<uint8_t>(~step);
        if (step != previous) outline.push_back(corner);
        previous = step;
        corner = Next(corner, step);
    } while (!(corner == start));
    return outline;
}

} // namespace

std::vector<TModuleOutline> DarkModuleOutlines(const TRgbImage& bitmap, TColor light) {
    TGridEdges edges = BorderEdges(bitmap, light);
    std::vector<TModuleOutline> outlines;
    // The first corner met in this order with an edge left is the top left
    // corner of a remaining loop, so every loop starts where it turns.
    for (int y = 0; y <= bitmap.height; ++y) {
        for (int x = 0; x <= bitmap.width; ++x) {
            while (edges.at(x, y) != 0) outlines.push_back(TraceOutline(edges, {x, y}));
        }
    }
    return outlines;
}

} // namespace plenquor
