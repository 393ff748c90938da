#include "render/png_writer.h"

#include "core/errors.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <exception>
#include <string>

namespace plenquor {
namespace {

// What the libpng callbacks report back. Only trivial state is touched
// between setjmp and longjmp; the exception travels as an exception_ptr.
struct PngWriteState {
    TAtomicFileWriter* out = nullptr;
    std::exception_ptr failure;
    char message[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
    std::strncpy(state->message, message, sizeof state->message - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        state->out->Write(data, length);
    } catch (...) {
        state->failure = std::current_exception();
        failed = true;
    }
    if (failed) png_error(png, "write failed");
}

void OnFlush(png_structp) {}

// Every pixel grey (red, green and blue alike): black and white symbols.
bool IsGreyRow(const uint8_t* row, int width) {
    bool grey = true;
    for (int x = 0; x < width; ++x, row += 3) grey &= row[0] == row[1] && row[1] == row[2];
    return grey;
}

// How many of the n bytes differ between the two rows.
size_t DifferingBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) count += a[i] != b[i];
    return count;
}

// Chooses each row's filter from what the row is, for deflate's run-length
// matching, which only sees runs of one repeated byte:
// - a row equal to the row above (most rows of a stretched symbol): Up,
//   which turns it into zeros;
// - a row that changes after a run of equal rows (a module boundary): left
//   raw when grey, as its bytes already come in runs, else Sub, which turns
//   runs of a colour into zeros;
// - a row that changes after another changed row (a logo, or modules one
//   pixel high): Paeth, which predicts smooth pictures best, unless only a
//   few of its bytes changed.
class RowFilterChooser {
public:
    explicit RowFilterChooser(const TRgbImage& image) : FImage(image) {}

    int FilterFor(int y) {
        const bool changed = y == 0 || std::memcmp(FImage.row(y), FImage.row(y - 1), FImage.stride()) != 0;
        int filter = PNG_FILTER_UP;
        if (changed && previousChanged_) {
            // Up still suits a row that differs from the one above in a few
            // bytes only (the edges of a flat logo) and costs less than Paeth.
            const size_t fewChanges = FImage.stride() / 32;
            if (DifferingBytes(FImage.row(y), FImage.row(y - 1), FImage.stride()) > fewChanges) {
                filter = PNG_FILTER_PAETH;
            }
        } else if (changed) {
            filter = IsGreyRow(FImage.row(y), FImage.width) ? PNG_FILTER_NONE : PNG_FILTER_SUB;
        }
        previousChanged_ = changed;
        return filter;
    }

private:
    const TRgbImage& FImage;
    bool previousChanged_ = false;
};

// Returns false when libpng gave up; the state says why.
bool EncodePng(const TRgbImage& image, PngWriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, OnWrite, OnFlush);
    // libpng refuses sides above a million by default; our own limits apply.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng sets up its row buffers at the first row for the filters enabled
    // then, so all of them are; it filters that first row by its own choice.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
    png_set_compression_strategy(png, Z_RLE);
    // Run-length matching has no use for zlib's hash table; a smaller one is
    // cheaper to slide along the window (about 13 % faster than the default
    // level 8 for files within 2 %).
    png_set_compression_mem_level(png, 6);
    png_set_compression_buffer_size(png, 256 * 1024);
    png_write_info(png, info);
    RowFilterChooser chooser(image);
    for (int y = 0; y < image.height; ++y) {
        const int filter = chooser.FilterFor(y);
        if (y > 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
        png_write_row(png, image.row(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void WritePng(const TRgbImage& image, TAtomicFileWriter& out) {
    PngWriteState state;
    state.out = &out;
    if (EncodePng(image, state)) return;
    if (state.failure) std::rethrow_exception(state.failure);
    const std::string reason = state.message[0] != '\0' ? state.message : "out of memory";
    throw FileError("Cannot write the PNG file \"" + out.file().string() + "\": " + reason + ".", out.file());
}

} // namespace plenquor
