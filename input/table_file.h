#pragma once
// A table file too large to hold, read in pieces so that memory does not
// grow with it, however large the file or one field of it. The decoding is
// chosen first for the whole file, as DecodeText chooses it (the automatic
// mode reads the file as UTF-8 only when all of it is); each reading then
// decodes a piece at a time (TPieceDecoder), giving the very text that
// decoding the whole file gives.
#include "core/charset_decoder.h"
#include "core/text_encoding.h"
#include "input/table_items.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

namespace plenquor {

class TTableFile : public TTableText {
public:
    // Bytes read at a time.
    static constexpr std::size_t kPieceBytes = 1 << 20;

    // Reads the start of the open file `descriptor` (which stays the
    // caller's and must stay open while the object is used), and all of it
    // when its decoding depends on its content. `name` names it in errors.
    // Throws FileError when it cannot be read, DecodingError as DecodeText.
    TTableFile(int descriptor, TTextEncoding encoding, std::filesystem::path name,
               std::size_t pieceBytes = kPieceBytes);

    // The decoded text from the start, in pieces. Reading them throws
    // FileError when the file can no longer be read.
    std::unique_ptr<TTextPieces> Read() const override;

private:
    // Whether all of the file after its mark is valid UTF-8.
    bool AllUtf8() const;
    // Reads at most FPieceBytes at `offset` into `bytes`; none at the end.
    void ReadAt(off_t offset, std::string& bytes) const;

    int FDescriptor;
    std::filesystem::path FName;
    std::size_t FPieceBytes;
    off_t FStart = 0;  // the text's first byte, after its byte-order mark
    std::optional<TCharset> FCharset;

    class TPieces;
};

} // namespace plenquor
