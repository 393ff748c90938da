/*
 * Decides how a text file's bytes are decoded from its byte-order mark and the caller's encoding
 * choice, then decodes them to UTF-16. ChooseDecoding only decides: it strips a mark and returns
 * either a charset for DecodeCharset or none for lenient UTF-8, and DecodeText applies that
 * decision. DecodeUtf8Text skips the choice for content taken as UTF-8.
 */
#include "core/text_decoder.h"

#include "core/errors.h"
#include "core/utf.h"
#include "core/file_io.h"
#include "core/text_encoding.h"

namespace plenquor {
namespace {

struct ByteOrderMark {
    std::string_view bytes;
    TTextEncoding encoding;
};

// DecodeUtf8Text relies on the UTF-8 mark being the first entry.
constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", TTextEncoding::kUtf8},
    {"\xFF\xFE", TTextEncoding::kUnicode},
    {"\xFE\xFF", TTextEncoding::kBigEndianUnicode},
};

} // namespace

TTextDecoding ChooseDecoding(std::string_view bytes, TTextEncoding encoding, const std::filesystem::path& file) {
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        if (bytes.starts_with(mark.bytes)) {
            // The returned view points into the caller's bytes, which must outlive the result.
            bytes.remove_prefix(mark.bytes.size());
            // A mark read in a mode that promises never to fail keeps that
            // promise: only a strict UTF-8 choice refuses invalid bytes.
            if (mark.encoding == TTextEncoding::kUtf8 && encoding != TTextEncoding::kUtf8) return {bytes, std::nullopt};
            // A UTF-16 mark overrides any choice, kUtf8 included, so the switch below picks the
            // UTF-16 charset.
            encoding = mark.encoding;
            // No mark is a prefix of another, so at most one can match.
            break;
        }
    }
    switch (encoding) {
        case TTextEncoding::kAnsi: return {bytes, TCharset::kWindows1252};
        case TTextEncoding::kAscii: return {bytes, TCharset::kAscii};
        case TTextEncoding::kUnicode: return {bytes, TCharset::kUtf16Le};
        case TTextEncoding::kBigEndianUnicode: return {bytes, TCharset::kUtf16Be};
        case TTextEncoding::kUtf7: return {bytes, TCharset::kUtf7};
        case TTextEncoding::kUtf8:
            if (!IsValidUtf8(bytes)) {
                throw DecodingError("The file \"" + file.string() + "\" is not valid UTF-8 text.");
            }
            return {bytes, std::nullopt};
        default:
            // Reached by kAutomatic: a single invalid byte sends the whole file to Windows-1252.
            if (IsValidUtf8(bytes)) return {bytes, std::nullopt};
            return {bytes, TCharset::kWindows1252};
    }
}

std::u16string DecodeText(std::string_view bytes, TTextEncoding encoding, const std::filesystem::path& file) {
    const TTextDecoding decoding = ChooseDecoding(bytes, encoding, file);
    return decoding.charset ? DecodeCharset(decoding.bytes, *decoding.charset) : FromUtf8(decoding.bytes);
}

std::u16string DecodeUtf8Text(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMarks[0].bytes)) bytes.remove_prefix(kByteOrderMarks[0].bytes.size());
    return FromUtf8(bytes);
}

} // namespace plenquor
