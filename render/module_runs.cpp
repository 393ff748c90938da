/*
 * Scans each row of a one-pixel-per-module bitmap and emits one run for each longest stretch of
 * pixels that are not the light colour.
 */
#include "render/module_runs.h"

namespace plenquor {

std::vector<TModuleRun> DarkModuleRuns(const TRgbImage& bitmap, TColor light) {
    std::vector<TModuleRun> runs;
    for (int y = 0; y < bitmap.height; ++y) {
        int x = 0;
        while (x < bitmap.width) {
            if (PixelColor(bitmap, x, y) == light) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bitmap.width && PixelColor(bitmap, x, y) != light) ++x;
            runs.push_back({y, start, x - start});
        }
    }
    return runs;
}

} // namespace plenquor
