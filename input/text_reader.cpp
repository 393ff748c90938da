#include "input/text_reader.h"

#include "core/utf.h"
#include "core/file_io.h"
#include "core/lines.h"
#include "core/text_decoder.h"

namespace plenquor {

void ReadTextLines(const std::filesystem::path& file, TTextEncoding encoding, std::vector<std::u16string>& lines) {
    std::vector<std::u16string> read = DecodeTextLines(ReadFileBytes(file), encoding, file);
    lines.swap(read);
}

std::vector<std::u16string> DecodeTextLines(std::string_view bytes, TTextEncoding encoding,
                                            const std::filesystem::path& source) {
    return SplitDecodedLines(ChooseDecoding(bytes, encoding, source));
}

std::vector<std::u16string> SplitDecodedLines(const TTextDecoding& decoding) {
    // Valid UTF-8 is split before decoding, line by line, which spares a
    // copy of the whole text in UTF-16 on large files.
    return decoding.charset ? SplitLines(DecodeCharset(decoding.bytes, *decoding.charset))
                            : SplitLinesWith(decoding.bytes, [](std::string_view line) { return FromUtf8(line); });
}

} // namespace plenquor
