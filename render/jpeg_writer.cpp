#include "render/jpeg_writer.h"

#include "core/errors.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <exception>
#include <memory>
#include <string>

namespace plenquor {
namespace {

constexpr int kQuality = 90;
constexpr size_t kBufferSize = 64 * 1024;

// libjpeg's error manager and destination with the state the callbacks
// report to. Only trivial state is touched between setjmp and longjmp.
struct JpegWriteState {
    jpeg_error_mgr errors{};
    jpeg_destination_mgr destination{};
    std::jmp_buf jump{};
    TByteSink* out = nullptr;
    std::exception_ptr failure;
    char message[JMSG_LENGTH_MAX] = {};
    JOCTET buffer[kBufferSize];
};

JpegWriteState& StateOf(j_common_ptr cinfo) { return *static_cast<JpegWriteState*>(cinfo->client_data); }

void OnError(j_common_ptr cinfo) {
    JpegWriteState& state = StateOf(cinfo);
    (*cinfo->err->format_message)(cinfo, state.message);
    std::longjmp(state.jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// Hands `length` bytes of the buffer to the file; on failure keeps the
// exception and leaves through the error path.
void Deliver(j_compress_ptr cinfo, size_t length) {
    JpegWriteState& state = StateOf(reinterpret_cast<j_common_ptr>(cinfo));
    bool failed = false;
    try {
        state.out->Write(state.buffer, length);
    } catch (...) {
        state.failure = std::current_exception();
        failed = true;
    }
    if (failed) std::longjmp(state.jump, 1);
}

void OnInit(j_compress_ptr cinfo) {
    JpegWriteState& state = StateOf(reinterpret_cast<j_common_ptr>(cinfo));
    cinfo->dest->next_output_byte = state.buffer;
    cinfo->dest->free_in_buffer = kBufferSize;
}

boolean OnBufferFull(j_compress_ptr cinfo) {
    Deliver(cinfo, kBufferSize);
    OnInit(cinfo);
    return TRUE;
}

void OnTerminate(j_compress_ptr cinfo) { Deliver(cinfo, kBufferSize - cinfo->dest->free_in_buffer); }

// Returns false when libjpeg or the file gave up; the state says why.
bool EncodeJpeg(const TRgbImage& image, int dotsPerInch, JpegWriteState& state) {
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&state.errors);
    state.errors.error_exit = OnError;
    state.errors.emit_message = OnMessage;
    cinfo.client_data = &state;
    if (setjmp(state.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    state.destination.init_destination = OnInit;
    state.destination.empty_output_buffer = OnBufferFull;
    state.destination.term_destination = OnTerminate;
    cinfo.dest = &state.destination;

    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);  // baseline, Huffman, not progressive
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    if (dotsPerInch != 0) {
        cinfo.density_unit = 1;  // dots per inch
        cinfo.X_density = static_cast<UINT16>(dotsPerInch);
        cinfo.Y_density = static_cast<UINT16>(dotsPerInch);
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

void WriteJpeg(const TRgbImage& image, TByteSink& out, int dotsPerInch) {
    auto state = std::make_unique<JpegWriteState>();
    state->out = &out;
    if (EncodeJpeg(image, dotsPerInch, *state)) return;
    if (state->failure) std::rethrow_exception(state->failure);
    throw FileError("Cannot write the JPEG file \"" + out.file().string() + "\": " + state->message + ".",
                    out.file());
}

} // namespace plenquor
