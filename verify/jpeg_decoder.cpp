#include "verify/jpeg_decoder.h"

#include "verify/picture_decode_error.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <string>

namespace plenquor {
namespace {

// libjpeg's error manager with a place to jump back to. Plain data only:
// the jump must not skip a destructor.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about the data (a file cut short, a corrupt
// marker): the picture would be painted over, so it fails the read.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) OnError(info);
}

bool ReadHeader(jpeg_decompress_struct& info, ErrorManager& errors, std::string_view bytes) {
    if (setjmp(errors.jump)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_GRAYSCALE;  // the luminance as it is stored, no colour conversion
    info.dct_method = JDCT_ISLOW;
    return true;
}

// The rows one at a time into a picture that grows with them, so a file
// that claims a large size but ends early fails before it costs the memory.
bool ReadRows(jpeg_decompress_struct& info, ErrorManager& errors, TGrayPicture& picture) {
    if (setjmp(errors.jump)) return false;
    jpeg_start_decompress(&info);
    const size_t width = info.output_width;
    while (info.output_scanline < info.output_height) {
        const size_t y = info.output_scanline;
        picture.pixels.resize(width * (y + 1));
        JSAMPROW row = picture.pixels.data() + width * y;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

struct Decompressor {
    jpeg_decompress_struct info{};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

[[noreturn]] void Fail(const char* reason) { FailDecoding("JPEG", reason); }

} // namespace

TGrayPicture DecodeJpeg(std::string_view bytes) {
    ErrorManager errors{};
    Decompressor decompressor;
    decompressor.info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) Fail(errors.message);  // jpeg_create_decompress failed
    jpeg_create_decompress(&decompressor.info);

    if (!ReadHeader(decompressor.info, errors, bytes)) Fail(errors.message);
    RequireDecodableSize(decompressor.info.image_width, decompressor.info.image_height, "JPEG");
    TGrayPicture picture;
    picture.width = static_cast<int>(decompressor.info.image_width);
    picture.height = static_cast<int>(decompressor.info.image_height);
    if (!ReadRows(decompressor.info, errors, picture)) Fail(errors.message);
    if (static_cast<int>(decompressor.info.output_width) != picture.width ||
        static_cast<int>(decompressor.info.output_height) != picture.height)
        Fail("the decoded size differs from the stated one");
    return picture;
}

} // namespace plenquor
