#pragma once
// The line reader shared by the text, vCard and CSV imports.
#include "core/text_decoder.h"
#include "core/text_encoding.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// Replaces the content of `lines` with the lines of the file, decoded as
// DecodeText does (encoding choice of text_encoding.h, byte-order mark wins)
// and split as SplitLines does. Throws FileError naming the file when it
// cannot be opened or read, DecodingError when it is not valid in strict
// UTF-8; `lines` is left untouched then.
void ReadTextLines(const std::filesystem::path& file, TTextEncoding encoding, std::vector<std::u16string>& lines);

// The lines of text decoded as ChooseDecoding decided, split as SplitLines
// does.
std::vector<std::u16string> SplitDecodedLines(const TTextDecoding& decoding);

// The lines of text that arrived as bytes from `source` (a pipe, say),
// decoded and split as ReadTextLines does. `source` names it in errors.
std::vector<std::u16string> DecodeTextLines(std::string_view bytes, TTextEncoding encoding,
                                            const std::filesystem::path& source);

} // namespace plenquor
