/*
 * Encodes an RGBA picture to PNG bytes in memory through libpng. Encode installs callbacks that
 * append each output byte to a PngWriteState and that store libpng's error text before jumping
 * back to the setjmp point. EncodeRgbaPng turns a false return into an Error carrying that text.
 * Warnings are dropped, and flushing does nothing because the output is a string.
 */
#include "render/rgba_png.h"

#include "core/errors.h"
#include "render/resolution.h"

#include <png.h>

#include <csetjmp>

namespace plenquor {
namespace {

struct PngWriteState {
    std::string bytes;
    std::string message;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    static_cast<PngWriteState*>(png_get_error_ptr(png))->message = message;
    // Control resumes at the setjmp in Encode, which frees the structures and returns false.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<PngWriteState*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Returns false when libpng gave up; the state says why. Kept apart from
// anything with a destructor, since libpng leaves by longjmp.
bool Encode(const TRgbaImage& image, int dotsPerInch, PngWriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    // Creation fails before any error callback runs, so state.message stays empty here.
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero only when OnPngError jumps back, so this branch also handles every
    // later libpng failure.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, AppendPngBytes, NoFlush);
    // With 8-bit RGBA each row passed to png_write_row must hold width times four bytes.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerInch != 0) {
        // For example 300 dpi is 300 / 0.0254 = 11811.02, stored as 11811 pixels per metre on both
        // axes.
        const png_uint_32 perMetre = PixelsPerMetre(dotsPerInch);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.row(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string EncodeRgbaPng(const TRgbaImage& image, int dotsPerInch) {
    PngWriteState state;
    if (!Encode(image, dotsPerInch, state)) throw Error("The PNG picture could not be made: " + state.message + ".");
    return std::move(state.bytes);
}

} // namespace plenquor
