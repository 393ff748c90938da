#pragma once
// A picture file whose bytes cannot be turned into pixels.
#include "core/errors.h"

#include <cstddef>
#include <string_view>

namespace plenquor {

// The message is a sentence for the user saying why.
class PictureDecodeError : public Error {
public:
    using Error::Error;
};

// Throws PictureDecodeError saying "The <formatName> picture cannot be
// decoded: <reason>." The reason's trailing blanks and full stop are
// dropped first, as the libraries end their messages in different ways.
[[noreturn]] void FailDecoding(const char* formatName, std::string_view reason);

// Throws PictureDecodeError when a `width` x `height` picture is empty or
// larger than the program ever writes, so a forged header cannot make the
// reader allocate absurd memory.
void RequireDecodableSize(long long width, long long height, const char* formatName);

// Throws PictureDecodeError when `fileBytes` bytes of compressed data
// cannot give `rawBytes` bytes of pixels even at the format's best ratio
// `maxRatio`: a header that claims a size its data cannot fill fails
// before the memory for that size is taken.
void RequireDataFor(unsigned long long rawBytes, size_t fileBytes, unsigned maxRatio, const char* formatName);

} // namespace plenquor
