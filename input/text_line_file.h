#pragma once
// A text file too large to hold, read for its non-empty lines in pieces of
// whole lines, so that memory does not grow with the file. A first pass
// reads it all to choose the decoding (the byte-order mark, and in the
// automatic mode whether the whole file is valid UTF-8), to find what
// cannot be read and to count the lines; each later pass hands the lines
// out one at a time, decoded exactly as ReadTextLines decodes the whole
// file. A line longer than the longest one wanted is not read to its end:
// it is handed out cut short, as such, so that one line of gigabytes costs
// no more than its start.
#include "core/text_encoding.h"
#include "input/list_item.h"
#include "input/text_line_pieces.h"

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
    // `name` names it in errors. A line of more than `longestLine` UTF-16
    // units is cut (see CutLongLine). Throws FileError when it cannot be
    // read and DecodingError as ReadTextLines does.
    TTextLineFile(int descriptor, TTextEncoding encoding, std::filesystem::path name, std::size_t longestLine);

    std::size_t NonEmptyLineCount() const { return FNonEmptyLines; }

    // A pass over the non-empty lines from the start of the file.
    class TPass {
    public:
        // The next non-empty line, or nothing after the last. Throws
        // FileError when the file cannot be read.
        std::optional<TListItem> Next();

    private:
        friend class TTextLineFile;
        explicit TPass(const TTextLineFile& file) : FFile(&file) {}

        const TTextLineFile* FFile;
        off_t FOffset = 0;
        std::vector<std::u16string> FLines;  // of the piece read last
        bool FPieceCut = false;              // it is the start of a line too long to read whole
        std::size_t FNext = 0;
    };
    TPass Lines() const { return TPass(*this); }

private:
    // Whole lines, or the start of one line too long to read whole.
    struct TPiece {
        off_t start = 0;
        std::string bytes;
        bool cut = false;
    };

    // The next piece from `offset` on (the last one may end without a
    // break), moving `offset` past it (past the whole line when it is cut);
    // nothing at the end. The bytes of a cut line go to `skipped`, if any.
    std::optional<TPiece> ReadPiece(off_t& offset, TUtf8Check* skipped = nullptr) const;
    // Moves `offset` past the end of the line it stands in.
    void SkipLine(off_t& offset, TUtf8Check* skipped) const;
    // A piece's lines as ReadTextLines would see them (the file's
    // byte-order mark in front, which the first piece already has), long
    // lines cut.
    std::vector<std::u16string> DecodePiece(TPiece piece, TTextEncoding encoding) const;

    int FDescriptor;
    std::filesystem::path FName;
    std::size_t FLongestLine;
    TTextStart FStart;
    TTextEncoding FEncoding;  // what the later passes decode with
    std::size_t FNonEmptyLines = 0;
};

} // namespace plenquor
