/*
 * Builds the user-facing PictureDecodeError messages, and the size and data-length checks that
 * decoders run before allocating pixels.
 */
#include "verify/picture_decode_error.h"

#include "render/picture_size.h"

#include <cctype>
#include <string>

namespace plenquor {

void FailDecoding(const char* formatName, std::string_view reason) {
    // Strips trailing full stops and blanks in any mix, so "bad data. \n" becomes "bad data"
    // before one full stop is added.
    while (!reason.empty() && (reason.back() == '.' || std::isspace(static_cast<unsigned char>(reason.back()))))
        reason.remove_suffix(1);
    throw PictureDecodeError(std::string("The ") + formatName + " picture cannot be decoded: " + std::string(reason) +
                             ".");
}

void RequireDataFor(unsigned long long rawBytes, size_t fileBytes, unsigned maxRatio, const char* formatName) {
    // The division truncates. For example, 4000 raw bytes at ratio 10 need at least 400 file
    // bytes, so 399 fails.
    if (rawBytes / maxRatio > fileBytes) FailDecoding(formatName, "the file is too short for the size it states");
}

void RequireDecodableSize(long long width, long long height, const char* formatName) {
    if (width < 1 || height < 1 || !IsValidPictureSize({width, height})) {
        throw PictureDecodeError(std::string("The ") + formatName + " picture states a size of " +
                                 std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels, which no written picture has.");
    }
}

} // namespace plenquor
