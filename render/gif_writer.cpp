/*
 * Writes a picture as a one-frame GIF. The picture is first reduced to a palette, then giflib
 * encodes it and hands its output to OnWrite, which passes it to the sink. An exception from the
 * sink cannot pass through giflib, so OnWrite stores it in the shared state and reports failure.
 * WriteGif rethrows that exception once giflib has closed the file, and turns any other giflib
 * error into a FileError.
 */
#include "render/gif_writer.h"

#include "core/errors.h"
#include "render/palette.h"

#include <gif_lib.h>

#include <exception>
#include <string>

namespace plenquor {
namespace {

struct GifWriteState {
    TByteSink* out = nullptr;
    std::exception_ptr failure;
};

int OnWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* state = static_cast<GifWriteState*>(gif->UserData);
    // After the first failure every later write is refused, so nothing more reaches the sink.
    if (state->failure) return 0;
    try {
        state->out->Write(data, static_cast<size_t>(length));
        return length;
    } catch (...) {
        state->failure = std::current_exception();
        return 0;
    }
}

// GIF colour tables hold a power of two entries, at least two.
int ColorTableSize(size_t colors) {
    // For example, 5 colours need a table of 8, and 0 or 1 colour a table of 2.
    int size = 2;
    while (static_cast<size_t>(size) < colors) size *= 2;
    return size;
}

// Returns 0, or giflib's error code.
int EncodeGif(const TIndexedImage& image, GifWriteState& state) {
    ColorMapObject* map = GifMakeMapObject(ColorTableSize(image.palette.size()), nullptr);
    if (map == nullptr) return E_GIF_ERR_NOT_ENOUGH_MEM;
    for (int i = 0; i < map->ColorCount; ++i) {
        // Table entries past the palette are filled with colour value 0.
        const TColor color = static_cast<size_t>(i) < image.palette.size() ? image.palette[i] : 0;
        map->Colors[i] = GifColorType{RedOf(color), GreenOf(color), BlueOf(color)};
    }
    int error = 0;
    GifFileType* gif = EGifOpen(&state, OnWrite, &error);
    if (gif == nullptr) {
        GifFreeMapObject(map);
        return error;
    }
    // Colour resolution 8, background index 0, no interlacing and no local colour table.
    bool ok = EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height; ++y) {
        // EGifPutLine takes a non-const pointer. The rows lie one after another, each image.width
        // indices long.
        auto* line = const_cast<GifPixelType*>(image.indices.data() + static_cast<size_t>(y) * image.width);
        ok = EGifPutLine(gif, line, image.width) == GIF_OK;
    }
    if (!ok) error = gif->Error;
    int closeError = 0;
    // Writes the trailer and frees the file, whatever happened before.
    if (EGifCloseFile(gif, &closeError) != GIF_OK && error == 0) error = closeError;
    GifFreeMapObject(map);
    return error;
}

} // namespace

void WriteGif(const TRgbImage& image, TByteSink& out) {
    const TIndexedImage indexed = ReduceToPalette(image);
    GifWriteState state;
    state.out = &out;
    const int error = EncodeGif(indexed, state);
    // The sink's own exception takes precedence over the write error giflib reports for it.
    if (state.failure) std::rethrow_exception(state.failure);
    if (error != 0) {
        const char* reason = GifErrorString(error);
        throw FileError("Cannot write the GIF file \"" + out.file().string() + "\": " +
                            (reason != nullptr ? reason : "unknown error") + ".",
                        out.file());
    }
}

} // namespace plenquor
