#include "input/text_reader.h"

#include "core/utf.h"
#include "core/file_io.h"
#include "core/lines.h"
#include "core/text_decoder.h"

namespace plenquor {

void ReadTextLines(const std::filesystem::path& file, int encoding, std::vector<std::u16string>& lines) {
    const std::string bytes = ReadFileBytes(file);
    const TTextDecoding decoding = ChooseDecoding(bytes, encoding, file);
    // Valid UTF-8 is split before decoding, line by line, which spares a
    // copy of the whole text in UTF-16 on large files.
    std::vector<std::u16string> read =
        decoding.charset ? SplitLines(DecodeCharset(decoding.bytes, *decoding.charset))
                         : SplitLinesWith(decoding.bytes, [](std::string_view line) { return FromUtf8(line); });
    lines.swap(read);
}

} // namespace plenquor
