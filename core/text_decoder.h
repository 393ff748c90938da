#pragma once
// Turning the bytes of a text file into UTF-16 text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/charset_decoder.h"

namespace plenquor {

// How a file's text is to be decoded, once its byte-order mark and the
// encoding choice have been weighed.
struct TextDecoding {
    std::string_view bytes;          // the content without its byte-order mark
    std::optional<Charset> charset;  // empty: the bytes are valid UTF-8
};

// Decides the decoding for the encoding choice of text_encoding.h. A
// byte-order mark at the start wins over the choice (EF BB BF: UTF-8,
// FF FE: UTF-16 little-endian, FE FF: UTF-16 big-endian) and is left out.
// UTF-8 is strict: invalid bytes throw DecodingError naming `file`, which
// serves only the message. The automatic mode (kEncodingAutomatic or any
// value outside 0 to 5) takes valid UTF-8 as UTF-8 and anything else,
// whole, as ANSI (Windows-1252); the other choices never fail.
TextDecoding ChooseDecoding(std::string_view bytes, int encoding, const std::filesystem::path& file);

// The whole content decoded as ChooseDecoding decides.
std::u16string DecodeText(std::string_view bytes, int encoding, const std::filesystem::path& file);

} // namespace plenquor
