#pragma once
// Drawing pictures into pictures: the nearest-neighbour stretch of the
// module bitmap and the alpha blend of the logo.
#include "render/geometry.h"
#include "render/picture.h"
#include "render/picture_rows.h"

#include <vector>

namespace plenquor {

// Stretches the whole of `source` into `box` of `target` by nearest
// neighbour: pixels are replicated or dropped, never mixed. Parts of the box
// outside the target are clipped.
void StretchInto(const TRgbImage& source, TRgbImage& target, TRect box);

// Draws `logo` stretched into `box` of `target` by nearest neighbour,
// blended by its alpha: each channel becomes
// (target x (255 - alpha) + logo x alpha + 127) / 255.
void BlendLogoInto(const TRgbaImage& logo, TRgbImage& target, TRect box);

// The same over a picture with transparency: the logo is laid over it as
// one transparent picture over another (straight alpha both).
void LayLogoOver(const TRgbaImage& logo, TRgbaImage& target, TRect box);

// The picture of StretchInto over the whole of a width x height picture,
// then BlendLogoInto of `logo` (null for none) into `logoBox`, made a row
// at a time: the same pixels without the whole picture in memory. Rows
// that repeat the row above (the same row of the bitmap and of the logo)
// are known without being made. `bitmap` and `logo` must outlive it.
// `count` picture columns side by side that all show bitmap column `source`.
struct TColumnRun {
    int source;
    int count;
};

class TComposedRows final : public TPictureRows {
public:
    TComposedRows(const TRgbImage& bitmap, int width, int height, const TRgbaImage* logo, TRect logoBox);
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    const uint8_t* Row(int y) override;
    bool RepeatsRowAbove(int y) const override;

private:
    // The logo row drawn over picture row y, or -1.
    int LogoRowAt(int y) const;

    const TRgbImage& FBitmap;
    int FWidth;
    int FHeight;
    std::vector<TColumnRun> FColumns;  // the bitmap column of each picture column, by runs
    std::vector<int> FRows;     // bitmap row of each picture row
    const TRgbaImage* FLogo;
    int FLogoLeft = 0;
    int FLogoTop = 0;
    std::vector<int> FLogoColumns;
    std::vector<int> FLogoRows;
    std::vector<uint8_t> FBuffers[2];  // the last two rows made
    int FNextBuffer = 0;
};

} // namespace plenquor
