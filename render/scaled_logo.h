#pragma once
// The logo once resampled for the output size, shared by every picture of a
// list, with its PNG bytes for the vector formats made at first need.
#include "render/picture.h"

#include <mutex>
#include <string>

namespace plenquor {

class TScaledLogo {
public:
    explicit TScaledLogo(TRgbaImage image) : FImage(std::move(image)) {}
    TScaledLogo(const TScaledLogo&) = delete;
    TScaledLogo& operator=(const TScaledLogo&) = delete;

    const TRgbaImage& Image() const { return FImage; }
    // The image as a PNG file's bytes, encoded once whichever thread asks first.
    const std::string& PngBytes() const;

private:
    TRgbaImage FImage;
    mutable std::once_flag FPngOnce;
    mutable std::string FPng;
};

} // namespace plenquor
