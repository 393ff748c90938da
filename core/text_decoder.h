#pragma once
// Turning the bytes of a text file into UTF-16 text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/charset_decoder.h"
#include "core/text_encoding.h"

namespace plenquor {

// How a file's text is to be decoded, once its byte-order mark and the
// encoding choice have been weighed.
struct TTextDecoding {
    std::string_view bytes;          // the content without its byte-order mark
    std::optional<TCharset> charset;  // empty: UTF-8, an invalid sequence read as U+FFFD
};

// Decides the decoding for the encoding choice of text_encoding.h. A
// byte-order mark at the start wins over the choice (EF BB BF: UTF-8,
// FF FE: UTF-16 little-endian, FE FF: UTF-16 big-endian) and is left out.
// Only the explicit choice TTextEncoding::kUtf8 is strict: there invalid bytes
// throw DecodingError naming `file`, which serves only the message. The
// automatic mode (TTextEncoding::kAutomatic) takes
// valid UTF-8 as UTF-8 and anything else, whole, as ANSI (Windows-1252).
// Every other choice never fails: where a UTF-8 mark has overruled it,
// invalid bytes after the mark become U+FFFD.
TTextDecoding ChooseDecoding(std::string_view bytes, TTextEncoding encoding, const std::filesystem::path& file);

// The whole content decoded as ChooseDecoding decides.
std::u16string DecodeText(std::string_view bytes, TTextEncoding encoding, const std::filesystem::path& file);

// UTF-8 bytes as text, a leading byte-order mark skipped; an invalid
// sequence becomes U+FFFD, so a bad byte spoils only its own character.
std::u16string DecodeUtf8Text(std::string_view bytes);

} // namespace plenquor
