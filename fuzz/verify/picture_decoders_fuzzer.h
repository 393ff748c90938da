#pragma once
// The one property of the fuzz targets of verify/'s picture readers: any
// bytes give a picture of the size it says, or PictureDecodeError.
#include "fuzz/fuzz_check.h"
#include "verify/gray_picture.h"
#include "verify/picture_decode_error.h"

#include <cstdint>
#include <string_view>

namespace plenquor::fuzz {

template <typename Decoder>
void CheckDecoder(Decoder decode, const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const TGrayPicture picture = decode(bytes);
        Require(picture.width > 0 && picture.height > 0);
        Require(picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height);
    } catch (const PictureDecodeError&) {
    }
}

} // namespace plenquor::fuzz
