#pragma once
// Bringing a picture to the size a scanner reads fastest: a few pixels per
// module, whatever size it was written at.
#include "verify/gray_picture.h"

namespace plenquor {

// How a picture is resized on each axis: shrunk by a box of `down` pixels,
// or each pixel repeated `up` times. One of the two is 1.
struct TAxisScale {
    int down = 1;
    int up = 1;
    bool operator==(const TAxisScale&) const = default;
};

struct TScanScale {
    TAxisScale x;
    TAxisScale y;
    bool IsIdentity() const { return x == TAxisScale{} && y == TAxisScale{}; }
};

// Modules the scale aims at, in pixels.
constexpr int kTargetModulePixels = 4;

// The scale that gives the picture's symbol about kTargetModulePixels to
// kTargetModulePixels * 2 pixels per module on each axis. The module size
// is measured on the top edge of the first finder pattern (the first dark
// pixel in reading order, seven modules wide and high), separately across
// and down, so a stretched symbol comes out square. No change when no dark
// pixel stands out.
TScanScale ScaleForScanning(const TGrayPicture& picture);

// The picture resized by `scale`, with a light border of `border` pixels
// around it so a symbol without quiet zone still has one.
TGrayPicture Rescale(const TGrayPicture& picture, const TScanScale& scale, int border);

} // namespace plenquor
