#pragma once
// The bytes of a text that come a piece at a time, decoded as they come.
// Each piece gives exactly the characters it gives within the whole text
// decoded at once (DecodeText): the start of a character cut off at a
// piece's end waits for the next piece, so pieces may be cut anywhere.
#include "core/charset_decoder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

class TPieceDecoder {
public:
    // `charset` as ChooseDecoding chose it for the whole text (nothing:
    // UTF-8, an invalid sequence read as U+FFFD). The bytes come without
    // the text's byte-order mark. With `checkUtf8`, UTF-8 is checked as it
    // is decoded (ValidUtf8).
    explicit TPieceDecoder(std::optional<TCharset> charset, bool checkUtf8 = false)
        : FCharset(charset), FCheckUtf8(checkUtf8) {}

    // Decodes what the earlier calls left and `bytes` after it, as far as
    // it decodes alone; the rest waits for the next call. With `last`,
    // nothing follows: all of it is decoded. UTF-7 is cut only outside its
    // runs of base64, so such a run waits whole.
    std::u16string Decode(std::string_view bytes, bool last);

    // Whether what was decoded so far was valid UTF-8, when checked.
    bool ValidUtf8() const { return FValidUtf8; }

private:
    // The length of the start of FHeld that decodes alone.
    std::size_t DecodableLength();
    // UTF-7: the end of the last byte of FHeld read outside a run of base64.
    std::size_t Utf7DirectEnd();

    std::optional<TCharset> FCharset;
    bool FCheckUtf8;
    std::string FHeld;
    bool FValidUtf8 = true;
    // UTF-7: how far FHeld is looked at, and whether a run of base64 is
    // open there.
    std::size_t FScanned = 0;
    bool FShifted = false;
    std::size_t FDirectEnd = 0;
};

} // namespace plenquor
