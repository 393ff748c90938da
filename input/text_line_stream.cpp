#include "input/text_line_stream.h"

#include "core/utf.h"
#include "input/text_reader.h"

#include <string_view>

namespace plenquor {
namespace {

constexpr std::size_t kReceiveBytes = 1 << 16;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

} // namespace

TTextLineStream::TTextLineStream(std::istream& in, TTextEncoding encoding, std::filesystem::path name,
                                 std::size_t longestLine)
    : FIn(in), FName(std::move(name)), FLongestLine(longestLine), FEncoding(encoding) {}

bool TTextLineStream::Receive() {
    if (FEnded) return false;
    FEnded = !ReceiveArrived(FIn, FArrived, kReceiveBytes);
    return !FEnded;
}

void TTextLineStream::ReadStart() {
    FStartRead = true;
    FStart = ReadTextStart(FArrived, FEncoding);
    FMark = FStart.mark;
}

// In the automatic mode, without a mark: UTF-8 when what has arrived by the
// first line is.
void TTextLineStream::ChooseDecoding() {
    if (FEncoding != TTextEncoding::kAutomatic || !FMark.empty()) return;
    const std::string_view arrived(FArrived);
    if (IsValidUtf8(arrived.substr(0, CompleteUtf8Length(arrived)))) {
        // Read after a UTF-8 mark, an invalid byte that comes later spoils
        // only its own character.
        FMark = kUtf8Mark;
    } else {
        FEncoding = TTextEncoding::kAnsi;
    }
}

bool TTextLineStream::DecodeNextPiece() {
    const std::size_t mostLineBytes = LineBytesToRead(FLongestLine);
    std::size_t end = 0;
    for (;;) {
        // The mark needs its three bytes.
        if (!FStartRead && (FArrived.size() >= 3 || FEnded)) ReadStart();
        if (FStartRead) {
            end = EndOfLastLineBreak(FArrived, FSearched, FStart.units);
            if (end > 0 || FArrived.size() > mostLineBytes || (FEnded && !FArrived.empty())) break;
            FSearched = FArrived.size();
        }
        if (FEnded) return false;
        Receive();
    }
    if (FAtStart) ChooseDecoding();
    FLinesCut = end == 0 && FArrived.size() > mostLineBytes;
    if (FLinesCut) end = mostLineBytes;
    if (end == 0) end = FArrived.size();  // the last line, without a break
    std::string piece = FArrived.substr(0, end);
    FArrived.erase(0, end);
    FSearched = 0;
    if (FLinesCut) {
        PassLineOver();
        if (FStart.units == TLineUnits::kBytes) piece.resize(CompleteUtf8Length(piece));
    }
    FLines = Decode(std::move(piece));
    if (FLinesCut) {
        // The start of one line, whatever breaks another decoding finds in it.
        std::u16string line;
        for (const std::u16string& part : FLines) line += part;
        FLines.assign(1, std::move(line));
    }
    FNext = 0;
    return true;
}

void TTextLineStream::PassLineOver() {
    for (;;) {
        const std::size_t lineEnd = EndOfFirstLineBreak(FArrived, 0, FStart.units);
        if (lineEnd != std::string::npos) {
            FArrived.erase(0, lineEnd);
            return;
        }
        // A UTF-16 unit cut in half waits for its other byte.
        FArrived.erase(0, FStart.units == TLineUnits::kBytes ? FArrived.size() : FArrived.size() / 2 * 2);
        if (!Receive()) {
            FArrived.clear();
            return;
        }
    }
}

std::vector<std::u16string> TTextLineStream::Decode(std::string piece) const {
    // The text's own mark stands before its first piece already.
    if (!FAtStart || FStart.mark.empty()) piece.insert(0, FMark);
    return DecodeTextLines(piece, FEncoding, FName);
}

std::optional<TListItem> TTextLineStream::Next() {
    for (;;) {
        while (FNext < FLines.size()) {
            std::u16string& line = FLines[FNext++];
            if (line.empty()) continue;
            TListItem item(std::move(line));
            item.cut = CutLongLine(item.text, FLongestLine) || FLinesCut;
            return item;
        }
        if (!DecodeNextPiece()) return std::nullopt;
        FAtStart = false;
    }
}

} // namespace plenquor
