#include "input/text_line_pieces.h"

#include "core/utf.h"

#include <algorithm>

namespace plenquor {
namespace {

// The byte of a UTF-16 unit that holds its low bits.
std::size_t LowByte(TLineUnits units) { return units == TLineUnits::kUtf16LittleEndian ? 0 : 1; }

bool IsLineBreakUnit(std::string_view bytes, std::size_t at, TLineUnits units) {
    const std::size_t low = LowByte(units);
    const char c = bytes[at + low];
    return bytes[at + 1 - low] == '\0' && (c == '\r' || c == '\n');
}

// The bytes of the UTF-8 sequence that `lead` opens; 1 for a byte that
// opens none, which the check then finds wrong.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Bytes a UTF-7 text may spend on one UTF-16 unit ("+AGE-" holds one).
constexpr std::size_t kMostBytesPerUnit = 5;

} // namespace

TTextStart ReadTextStart(std::string_view head, TTextEncoding encoding) {
    TTextStart start;
    if (head.starts_with("\xEF\xBB\xBF")) {
        start.mark = head.substr(0, 3);
    } else if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
        start.mark = head.substr(0, 2);
        start.units = start.mark == "\xFF\xFE" ? TLineUnits::kUtf16LittleEndian : TLineUnits::kUtf16BigEndian;
    } else if (encoding == TTextEncoding::kUnicode) {
        start.units = TLineUnits::kUtf16LittleEndian;
    } else if (encoding == TTextEncoding::kBigEndianUnicode) {
        start.units = TLineUnits::kUtf16BigEndian;
    }
    return start;
}

std::size_t EndOfLastLineBreak(std::string_view bytes, std::size_t from, TLineUnits units) {
    if (units == TLineUnits::kBytes) {
        const std::size_t found = bytes.substr(from).find_last_of("\r\n");
        return found == std::string_view::npos ? 0 : from + found + 1;
    }
    for (std::size_t unitEnd = bytes.size() / 2 * 2; unitEnd >= (from & ~std::size_t{1}) + 2; unitEnd -= 2) {
        if (IsLineBreakUnit(bytes, unitEnd - 2, units)) return unitEnd;
    }
    return 0;
}

std::size_t EndOfFirstLineBreak(std::string_view bytes, std::size_t from, TLineUnits units) {
    if (units == TLineUnits::kBytes) {
        const std::size_t found = bytes.find_first_of("\r\n", from);
        return found == std::string_view::npos ? found : found + 1;
    }
    for (std::size_t at = from; at + 2 <= bytes.size(); at += 2) {
        if (IsLineBreakUnit(bytes, at, units)) return at + 2;
    }
    return std::string_view::npos;
}

std::size_t LineBytesToRead(std::size_t longestLine) {
    // Two units more than wanted: the last one read may be cut in half.
    return kMostBytesPerUnit * 2 * (longestLine + 2);
}

bool CutLongLine(std::u16string& line, std::size_t longestLine) {
    if (line.size() <= longestLine) return false;
    line.resize(longestLine + 1);
    return true;
}

bool ReceiveArrived(std::istream& in, std::string& arrived, std::size_t most) {
    std::streambuf& source = *in.rdbuf();
    if (source.sgetc() == std::char_traits<char>::eof()) return false;
    // What the stream holds already, at least the one byte that came.
    const std::streamsize count =
        std::clamp<std::streamsize>(source.in_avail(), 1, static_cast<std::streamsize>(most));
    const std::size_t had = arrived.size();
    arrived.resize(had + static_cast<std::size_t>(count));
    arrived.resize(had + static_cast<std::size_t>(source.sgetn(arrived.data() + had, count)));
    return true;
}

std::size_t CompleteUtf8Length(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        return SequenceLength(c) > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

void TUtf8Check::Add(std::string_view bytes) {
    if (!FValid || bytes.empty()) return;
    std::string joined;
    if (!FPending.empty()) {
        joined = FPending + std::string(bytes.substr(0, 3));
        FPending.clear();
        const std::size_t length = SequenceLength(static_cast<unsigned char>(joined[0]));
        if (joined.size() < length) {
            FPending = joined;
            return;
        }
        FValid = IsValidUtf8(std::string_view(joined).substr(0, length));
        if (!FValid) return;
        bytes.remove_prefix(length - (joined.size() - std::min<std::size_t>(bytes.size(), 3)));
    }
    // A sequence that runs past the end waits for the next piece.
    const std::size_t end = CompleteUtf8Length(bytes);
    FValid = IsValidUtf8(bytes.substr(0, end));
    FPending = bytes.substr(end);
}

} // namespace plenquor
