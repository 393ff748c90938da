#pragma once
// A picture handed over row by row, for a writer that needs one row at a
// time: a composed picture then never has to exist whole in memory.
#include "render/picture.h"

#include <cstdint>

namespace plenquor {

class TPictureRows {
public:
    virtual ~TPictureRows() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Row y: Width() pixels of red, green, blue. Rows are asked for from the
    // top down, some perhaps skipped; a row stays valid until the row after
    // the next one is asked for.
    virtual const uint8_t* Row(int y) = 0;
    // True only when row y (y >= 1) is certainly equal to row y - 1, so a
    // writer may take it without asking for it. False says nothing.
    virtual bool RepeatsRowAbove(int y) const = 0;
};

// The rows of a picture in memory.
class TImageRows final : public TPictureRows {
public:
    explicit TImageRows(const TRgbImage& image) : FImage(image) {}
    int Width() const override { return FImage.width; }
    int Height() const override { return FImage.height; }
    const uint8_t* Row(int y) override { return FImage.row(y); }
    bool RepeatsRowAbove(int) const override { return false; }

private:
    const TRgbImage& FImage;
};

} // namespace plenquor
