// Fuzzes the logo path with arbitrary file bytes: decoding as PNG, then
// resampling and blending at sizes and places taken from the input.
// Properties: anything that is not a usable PNG is refused with FileError
// naming the file; an accepted logo has the pixels its size says; the
// resample has the size asked for; blending into any box, partly or wholly
// outside the picture, stays inside the picture.
#include "core/errors.h"
#include "fuzz/fuzz_check.h"
#include "render/compose.h"
#include "render/logo.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = "fuzz.png";
    TRgbaImage logo;
    try {
        logo = DecodePngLogo(bytes, file);
    } catch (const FileError& e) {
        fuzz::Require(e.path() == file);
        return 0;
    }
    fuzz::Require(logo.width > 0 && logo.height > 0);
    fuzz::Require(logo.pixels.size() == logo.stride() * logo.height);
    if (int64_t{logo.width} * logo.height > 1'000'000) return 0;  // keep runs fast

    // Sizes and a box from the last bytes of the input.
    const auto at = [&](size_t back) { return size > back ? data[size - 1 - back] : uint8_t{0}; };
    const int width = 1 + at(0) % 48;
    const int height = 1 + at(1) % 48;
    const TRgbaImage resized = ResizePngImage(logo, width, height);
    fuzz::Require(resized.width == width && resized.height == height);

    TRgbImage picture(40, 30);
    FillImage(picture, kWhite);
    const TRect box{at(2) % 80 - 20, at(3) % 70 - 20, at(4) % 80 - 20, at(5) % 70 - 20};
    BlendLogoInto(resized, picture, box);
    fuzz::Require(picture.pixels.size() == 40u * 30u * 3u);
    return 0;
}
