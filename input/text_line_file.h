#pragma once
// A text file too large to hold, read for its non-empty lines in pieces of
// whole lines, so that memory does not grow with the file. A first pass
// reads it all to choose the decoding (the byte-order mark, and in the
// automatic mode whether the whole file is valid UTF-8), to find what
// cannot be read and to count the lines; each later pass hands the lines
// out one at a time, decoded exactly as ReadTextLines decodes the whole
// file.
#include "core/text_encoding.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

class TTextLineFile {
public:
    // Reads the open file `descriptor` (which stays the caller's) once;
    // `name` names it in errors. Throws FileError when it cannot be read and
    // DecodingError as ReadTextLines does.
    TTextLineFile(int descriptor, TTextEncoding encoding, std::filesystem::path name);

    std::size_t NonEmptyLineCount() const { return FNonEmptyLines; }

    // A pass over the non-empty lines from the start of the file.
    class TPass {
    public:
        // The next non-empty line, or nothing after the last. Throws
        // FileError when the file cannot be read.
        std::optional<std::u16string> Next();

    private:
        friend class TTextLineFile;
        explicit TPass(const TTextLineFile& file) : FFile(&file) {}

        const TTextLineFile* FFile;
        off_t FOffset = 0;
        std::vector<std::u16string> FLines;  // of the piece read last
        std::size_t FNext = 0;
    };
    TPass Lines() const { return TPass(*this); }

private:
    // Units of the text that can end a line: bytes, or UTF-16 units.
    enum class TUnits { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

    // The next piece of whole lines from `offset` on (the last one may end
    // without a break), moving `offset` past it; nothing at the end.
    std::optional<std::string> ReadPiece(off_t& offset) const;
    // A piece as ReadTextLines would see it: with the file's byte-order
    // mark in front, which the first piece already has.
    std::vector<std::u16string> DecodePiece(std::string piece, off_t start, TTextEncoding encoding) const;

    int FDescriptor;
    std::filesystem::path FName;
    std::string FMark;  // the file's byte-order mark, or empty
    TUnits FUnits = TUnits::kBytes;
    TTextEncoding FEncoding;  // what the later passes decode with
    std::size_t FNonEmptyLines = 0;
};

} // namespace plenquor
