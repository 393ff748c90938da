#include "core/text_decoder.h"

#include "core/errors.h"
#include "core/utf.h"
#include "core/file_io.h"
#include "core/text_encoding.h"

namespace plenquor {
namespace {

struct ByteOrderMark {
    std::string_view bytes;
    int encoding;
};

constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", kEncodingUtf8},
    {"\xFF\xFE", kEncodingUnicode},
    {"\xFE\xFF", kEncodingBigEndianUnicode},
};

} // namespace

TTextDecoding ChooseDecoding(std::string_view bytes, int encoding, const std::filesystem::path& file) {
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        if (bytes.starts_with(mark.bytes)) {
            bytes.remove_prefix(mark.bytes.size());
            // A mark read in a mode that promises never to fail keeps that
            // promise: only a strict UTF-8 choice refuses invalid bytes.
            if (mark.encoding == kEncodingUtf8 && encoding != kEncodingUtf8) return {bytes, std::nullopt};
            encoding = mark.encoding;
            break;
        }
    }
    switch (encoding) {
        case kEncodingAnsi: return {bytes, TCharset::kWindows1252};
        case kEncodingAscii: return {bytes, TCharset::kAscii};
        case kEncodingUnicode: return {bytes, TCharset::kUtf16Le};
        case kEncodingBigEndianUnicode: return {bytes, TCharset::kUtf16Be};
        case kEncodingUtf7: return {bytes, TCharset::kUtf7};
        case kEncodingUtf8:
            if (!IsValidUtf8(bytes)) {
                throw DecodingError("The file \"" + file.string() + "\" is not valid UTF-8 text.");
            }
            return {bytes, std::nullopt};
        default:
            if (IsValidUtf8(bytes)) return {bytes, std::nullopt};
            return {bytes, TCharset::kWindows1252};
    }
}

std::u16string DecodeText(std::string_view bytes, int encoding, const std::filesystem::path& file) {
    const TTextDecoding decoding = ChooseDecoding(bytes, encoding, file);
    return decoding.charset ? DecodeCharset(decoding.bytes, *decoding.charset) : FromUtf8(decoding.bytes);
}

std::u16string DecodeUtf8Text(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMarks[0].bytes)) bytes.remove_prefix(kByteOrderMarks[0].bytes.size());
    return FromUtf8(bytes);
}

} // namespace plenquor
