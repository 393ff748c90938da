#pragma once
// Text lines read as they arrive (standard input, a pipe that may never
// end): each line is handed out as soon as it is whole, and nothing is
// kept but the line on its way, so an endless stream costs no more than
// its longest line wanted.
//
// The decoding is decided on the first bytes, not the whole text: a
// byte-order mark or an explicit choice holds as for a file; the automatic
// mode takes the text as UTF-8 when what has arrived by the first line is
// valid UTF-8 (a later invalid byte then becomes U+FFFD), else as ANSI.
#include "core/text_encoding.h"
#include "input/list_item.h"
#include "input/text_line_pieces.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

class TTextLineStream {
public:
    // `in` must outlive the object; `name` names it in errors. A line of
    // more than `longestLine` UTF-16 units is cut (see CutLongLine).
    TTextLineStream(std::istream& in, TTextEncoding encoding, std::filesystem::path name, std::size_t longestLine);

    // The next non-empty line, waiting for it to arrive; nothing after the
    // last. Throws DecodingError as ReadTextLines does, for the lines that
    // have arrived.
    std::optional<TListItem> Next();

private:
    // Reads what has arrived, waiting for at least one byte; false at the end.
    bool Receive();
    // Decodes the next piece of whole lines (or the start of a line too
    // long) into FLines; false when the text has ended.
    bool DecodeNextPiece();
    void ReadStart();
    void ChooseDecoding();
    // Passes over the rest of a line cut short, as it comes.
    void PassLineOver();
    std::vector<std::u16string> Decode(std::string piece) const;

    std::istream& FIn;
    std::filesystem::path FName;
    std::size_t FLongestLine;
    TTextEncoding FEncoding;
    bool FStartRead = false;
    TTextStart FStart;
    std::string FMark;             // put before every piece but the text's first: a mark, or one chosen
    bool FAtStart = true;          // no piece decoded yet
    bool FEnded = false;           // the stream has no more bytes
    std::string FArrived;          // bytes not yet decoded: the start of a line
    std::size_t FSearched = 0;     // of which searched for a break already
    std::vector<std::u16string> FLines;
    bool FLinesCut = false;        // FLines is the start of a line too long
    std::size_t FNext = 0;
};

} // namespace plenquor
