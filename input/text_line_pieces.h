#pragma once
// What the readers that take a text a piece at a time (a file too large to
// hold, standard input as it comes) share: where lines end in the text's
// bytes, and how far one line is followed before it is known too long.
#include "core/text_encoding.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The units a text's line breaks are made of: bytes, or UTF-16 units.
enum class TLineUnits { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

// What the first bytes of a text say about it: its byte-order mark (or
// empty) and, from the mark or the encoding chosen, its units.
struct TTextStart {
    std::string mark;
    TLineUnits units = TLineUnits::kBytes;
};

// `head` holds at least the first three bytes of the text, or all of it.
TTextStart ReadTextStart(std::string_view head, TTextEncoding encoding);

// The end of the last line break in `bytes` at or after `from`, or 0 when
// there is none there. `bytes` starts at a whole unit. A CR LF cut after
// the CR only adds an empty line, which no reader hands out.
std::size_t EndOfLastLineBreak(std::string_view bytes, std::size_t from, TLineUnits units);

// The end of the first line break in `bytes` at or after `from` (a whole
// unit), or std::string_view::npos when there is none.
std::size_t EndOfFirstLineBreak(std::string_view bytes, std::size_t from, TLineUnits units);

// The bytes of a line that are read at most when no more than `longestLine`
// UTF-16 units of it are wanted: enough for more than that in any text
// encoding (UTF-7 may spend five bytes on one unit), a whole number of units.
std::size_t LineBytesToRead(std::size_t longestLine);

// A line cut short: its first `longestLine` + 1 units, so that it is known
// to be longer than `longestLine`; nothing when it is not. Whatever the line
// was read from, the same line gives the same start.
bool CutLongLine(std::u16string& line, std::size_t longestLine);

// Appends to `arrived` what `in` holds already, at most `most` bytes,
// waiting for one byte at least; false, with nothing appended, at the end.
bool ReceiveArrived(std::istream& in, std::string& arrived, std::size_t most);

// The length of `bytes` without a UTF-8 sequence that runs past its end.
std::size_t CompleteUtf8Length(std::string_view bytes);

// Whether bytes that come in pieces are UTF-8 all through, without holding
// them: a sequence cut between two pieces is joined.
class TUtf8Check {
public:
    void Add(std::string_view bytes);
    // Whether everything added is valid UTF-8, the end included.
    bool Valid() const { return FValid && FPending.empty(); }

private:
    bool FValid = true;
    std::string FPending;  // the start of a sequence that the next piece ends
};

} // namespace plenquor
