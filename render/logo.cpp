#include "render/logo.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "render/picture_size.h"

#include <png.h>
#include <stb_image_resize.h>

#include <memory>
#include <string>

namespace plenquor {
namespace {

[[noreturn]] void ThrowNotAPicture(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("The file \"" + file.string() + "\" cannot be used as a logo: " + reason, file);
}

// png_image owns libpng's state between begin and finish; this frees it on
// every path.
struct PngImageReader {
    png_image image{};
    PngImageReader() { image.version = PNG_IMAGE_VERSION; }
    ~PngImageReader() { png_image_free(&image); }
    std::string message() const { return std::string(image.message) + "."; }
};

} // namespace

TRgbaImage LoadPngLogo(const std::filesystem::path& file) { return DecodePngLogo(ReadFileBytes(file), file); }

TRgbaImage DecodePngLogo(std::string_view bytes, const std::filesystem::path& file) {
    PngImageReader reader;
    if (!png_image_begin_read_from_memory(&reader.image, bytes.data(), bytes.size())) {
        ThrowNotAPicture(file, "it is not a readable PNG picture (" + reader.message() + ")");
    }
    const int64_t pixels = int64_t{reader.image.width} * reader.image.height;
    if (pixels > kMaxLogoPixels) {
        ThrowNotAPicture(file, "the picture has " + std::to_string(reader.image.width) + " x " +
                                   std::to_string(reader.image.height) + " pixels, more than the " +
                                   std::to_string(kMaxLogoPixels / 1'000'000) + " megapixels a logo may have.");
    }
    reader.image.format = PNG_FORMAT_RGBA;
    TRgbaImage logo(static_cast<int>(reader.image.width), static_cast<int>(reader.image.height));
    if (!png_image_finish_read(&reader.image, nullptr, logo.pixels.data(), static_cast<png_int_32>(logo.stride()),
                               nullptr)) {
        ThrowNotAPicture(file, "it is not a readable PNG picture (" + reader.message() + ")");
    }
    return logo;
}

TRgbaImage ResizePngImage(const TRgbaImage& source, int width, int height) {
    RequireValidPictureSize({width, height});
    if (source.empty()) throw Error("There is no logo picture to resample.");
    TRgbaImage result(width, height);
    // Alpha channel 3 without the premultiplied flag: stb multiplies the
    // colours by alpha before filtering and divides afterwards, as a
    // premultiplied canvas does.
    const int ok = stbir_resize_uint8_generic(source.pixels.data(), source.width, source.height,
                                              static_cast<int>(source.stride()), result.pixels.data(), width,
                                              height, static_cast<int>(result.stride()), 4, 3, 0,
                                              STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL, STBIR_COLORSPACE_LINEAR,
                                              nullptr);
    if (!ok) throw Error("The logo could not be resampled to " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels: not enough memory.");
    return result;
}

} // namespace plenquor
