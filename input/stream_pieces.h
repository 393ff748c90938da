#pragma once
// A text read from a stream as it comes (standard input, a pipe that may
// never end), handed out in pieces as they arrive; nothing is kept but the
// piece on its way.
//
// The decoding is decided on the first bytes, as for text lines read so
// (TTextLineStream): a byte-order mark or an explicit choice holds; the
// automatic mode takes the text as UTF-8 when what has arrived by its first
// line break is valid UTF-8 (a later invalid byte then becomes U+FFFD),
// else as ANSI.
#include "core/text_encoding.h"
#include "input/piece_decoder.h"
#include "input/text_pieces.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace plenquor {

class TStreamPieces : public TTextPieces {
public:
    // `in` must outlive the object; `name` names it in errors.
    TStreamPieces(std::istream& in, TTextEncoding encoding, std::filesystem::path name);

    // Waits for the next piece. Throws DecodingError as DecodeText does, for
    // the bytes that have arrived, when a strict UTF-8 choice refuses them.
    std::u16string_view NextPiece() override;

private:
    // Appends what has arrived to FArrived, waiting for a byte; false at the end.
    bool Receive();
    // Reads the mark and decides the decoding.
    void Start();

    std::istream& FIn;
    TTextEncoding FEncoding;
    std::filesystem::path FName;
    std::string FMark;
    std::optional<TPieceDecoder> FDecoder;  // once decided
    std::string FArrived;                   // not yet decoded
    bool FEnded = false;                    // the stream has no more bytes
    bool FDone = false;                     // and all of them are handed out
    std::u16string FText;
};

} // namespace plenquor
