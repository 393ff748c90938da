#include "render/logo.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "render/picture_size.h"

#include <png.h>
#include <stb_image_resize.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace plenquor {
namespace {

[[noreturn]] void ThrowNotAPicture(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("The file \"" + file.string() + "\" cannot be used as a logo: " + reason, file);
}

// libpng reports errors by calling back and never returning, so its errors
// end in a longjmp back to the setjmp in the reading step. Everything that
// step touches is plain data; the exception is thrown only once the step
// has returned, and the C++ objects live in the caller's frame, which the
// jump never crosses.
struct PngReadState {
    const png_byte* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    char message[160] = "";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message != nullptr ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings are what libpng tolerates (a wrong checksum on a chunk the
// program ignores, say); the picture is still usable.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, size_t length) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (length > state->size - state->position) png_error(png, "the file ends too early");
    std::memcpy(out, state->data + state->position, length);
    state->position += length;
}

// Frees libpng's structures on every path out of DecodePngLogo.
struct PngReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadStructs() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// The chunks the program reads beyond the ones libpng always handles
// (IHDR, PLTE, tRNS, IDAT, IEND): only those that say how to show the colours.
constexpr png_byte kColourChunks[] = {'g', 'A', 'M', 'A', '\0', 's', 'R', 'G', 'B', '\0'};

// Reads the chunks up to the image data. False with state.message set when
// libpng refused the file.
bool ReadPngHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Only the gamma matters for the pixels; skipping text, profiles and
    // private chunks also spares their memory.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kColourChunks, 2);
    // A header with a side beyond a million pixels is refused before any
    // buffer is sized from it; the few chunks kept are small.
    png_set_user_limits(png, 1'000'000, 1'000'000);
    png_set_chunk_cache_max(png, 100);
    png_set_chunk_malloc_max(png, 1 << 20);
    // Damage libpng can work round (a misplaced or malformed ancillary
    // chunk, say) is a warning, not a refusal.
    png_set_benign_errors(png, 1);
    png_read_info(png, info);
    return true;
}

// Reads the pixels as 8-bit RGBA with straight alpha into `rows`, each
// `rowBytes` long.
bool ReadPngPixels(png_structp png, png_infop info, png_bytepp rows, size_t rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_expand(png);  // palette to RGB, gray below 8 bits to 8, tRNS to alpha
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // 16-bit samples rounded to 8 bits as they are: without colour chunks
    // they hold the same encoding as an 8-bit file, not linear light.
    png_set_scale_16(png);
    // The colours change only when the file states a gamma of its own; an
    // sRGB chunk means they are already what the screen expects.
    png_fixed_point fileGamma = 0;
    if (!png_get_valid(png, info, PNG_INFO_sRGB) && png_get_gAMA_fixed(png, info, &fileGamma) && fileGamma > 0) {
        png_set_gamma_fixed(png, PNG_DEFAULT_sRGB, fileGamma);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes || png_get_bit_depth(png, info) != 8 ||
        png_get_channels(png, info) != 4) {
        png_error(png, "the pixels do not convert to 8-bit RGBA");
    }
    png_read_image(png, rows);
    // The chunks after the image data are not read: nothing in them changes
    // the pixels, and a file that lacks its end chunk still shows them.
    return true;
}

std::string ReasonOf(const PngReadState& state) {
    return "it is not a readable PNG picture (" + std::string(state.message) + ".)";
}

} // namespace

TRgbaImage LoadPngLogo(const std::filesystem::path& file) { return DecodePngLogo(ReadFileBytes(file), file); }

TRgbaImage DecodePngLogo(std::string_view bytes, const std::filesystem::path& file) {
    PngReadState state;
    state.data = reinterpret_cast<const png_byte*>(bytes.data());
    state.size = bytes.size();
    PngReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (structs.png != nullptr) structs.info = png_create_info_struct(structs.png);
    if (structs.info == nullptr) ThrowNotAPicture(file, "there is not enough memory to read it.");
    png_set_read_fn(structs.png, &state, ReadPngBytes);

    if (!ReadPngHeader(structs.png, structs.info)) ThrowNotAPicture(file, ReasonOf(state));
    const png_uint_32 width = png_get_image_width(structs.png, structs.info);
    const png_uint_32 height = png_get_image_height(structs.png, structs.info);
    const int64_t pixels = int64_t{width} * height;
    if (pixels > kMaxLogoPixels) {
        ThrowNotAPicture(file, "the picture has " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels, more than the " + std::to_string(kMaxLogoPixels / 1'000'000) +
                                   " megapixels a logo may have.");
    }
    TRgbaImage logo(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = logo.row(static_cast<int>(y));
    if (!ReadPngPixels(structs.png, structs.info, rows.data(), logo.stride())) ThrowNotAPicture(file, ReasonOf(state));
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
