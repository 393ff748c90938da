#pragma once
// The sizes a picture may have, and the errors for the others.
#include <cstdint>

namespace plenquor {

// A width and height that may come straight from the fields: below 1 or
// beyond the 32-bit range until checked.
struct TPictureSize {
    int64_t width = 0;
    int64_t height = 0;
    bool operator==(const TPictureSize&) const = default;
};

// The largest picture the program composes: 400 megapixels, which is 1.2 GB
// of RGB in memory. Beyond it a save fails with a clear error instead of
// exhausting memory.
constexpr int64_t kMaxPicturePixels = 400'000'000;

// Whether the size has at least one pixel each way and at most the limit.
bool IsValidPictureSize(TPictureSize size);

// Throws Error with a message naming the size when it is not valid.
void RequireValidPictureSize(TPictureSize size);

} // namespace plenquor
