/*
 * Rewrites the comment block that opens an EPS document. TEpsHeaderSink holds incoming bytes until
 * "%%EndComments\n" has arrived, then passes on RewriteEpsHeader's version of the block followed
 * by whatever came after it, and from then on hands every write straight to the wrapped sink. End
 * must be called after the last write: if the marker never came, it passes the held bytes on
 * unchanged.
 */
#include "render/eps_header.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace plenquor {
namespace {

constexpr std::string_view kEndComments = "%%EndComments\n";
// What a DSC comment line may hold.
constexpr std::size_t kMaxCommentLine = 255;

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// One UTF-8 character (or a stray byte) as it stands in a PostScript string.
std::string EscapedCharacter(std::string_view character) {
    std::string out;
    for (const char byte : character) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '(' || byte == ')' || byte == '\\') {
            out += '\\';
            out += byte;
        } else if (value < 0x20 || value >= 0x7F) {
            out += '\\';
            // Three octal digits, high to low; for example byte 0xE2 (226) becomes \342.
            out += static_cast<char>('0' + (value >> 6));
            out += static_cast<char>('0' + (value >> 3 & 7));
            out += static_cast<char>('0' + (value & 7));
        } else {
            out += byte;
        }
    }
    return out;
}

std::size_t Utf8CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte alone gives the length; a continuation byte or ASCII counts as one. The min
    // keeps a sequence cut short at the end of the text inside it.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size());
}

// "name: (text)", cut with "…" before the line grows too long.
std::string CommentLine(std::string_view name, std::string_view text) {
    const std::string ellipsis = EscapedCharacter("…");
    std::string line(name);
    line += " (";
    while (!text.empty()) {
        const std::size_t length = Utf8CharacterLength(text);
        const std::string character = EscapedCharacter(text.substr(0, length));
        text.remove_prefix(length);
        // One place is kept for the closing ")", and, unless this is the last character, room for
        // the ellipsis so it can still be added after a later character is refused. The newline is
        // not counted.
        const std::size_t room = kMaxCommentLine - 1 - (text.empty() ? 0 : ellipsis.size());
        if (line.size() + character.size() > room) {
            line += ellipsis;
            break;
        }
        line += character;
    }
    line += ")\n";
    return line;
}

std::string PointsText(double points) { return ShortDecimal(points, 4); }

} // namespace

std::string RewriteEpsHeader(std::string_view header, const TDocumentInfo& info, double widthPt, double heightPt) {
    std::string out;
    while (!header.empty()) {
        const std::size_t end = header.find('\n');
        const std::size_t length = end == std::string_view::npos ? header.size() : end + 1;
        const std::string_view line = header.substr(0, length);
        header.remove_prefix(length);
        // Dropped, so the output does not depend on when it was written.
        if (StartsWith(line, "%%CreationDate:")) continue;
        if (StartsWith(line, "%%Creator:")) {
            out += info.creator.empty() ? std::string(line) : CommentLine("%%Creator:", info.creator);
            if (!info.title.empty()) out += CommentLine("%%Title:", info.title);
            continue;
        }
        out += line;
        if (StartsWith(line, "%%BoundingBox:")) {
            // cairo rounds the page's height up and lays the page against
            // the top of that box.
            const double top = std::ceil(heightPt);
            // For example, heightPt 100.5 gives top 101, so the box runs from 0.5 to 101 in
            // height.
            out += "%%HiResBoundingBox: 0 " + PointsText(top - heightPt) + " " + PointsText(widthPt) + " " +
                   PointsText(top) + "\n";
        }
    }
    return out;
}

void TEpsHeaderSink::Write(const void* data, std::size_t size) {
    if (FHeaderDone) {
        FOut.Write(data, size);
        return;
    }
    FHeader.append(static_cast<const char*>(data), size);
    // The whole held text is searched each time, because the marker may be split across two
    // writes.
    const std::size_t end = FHeader.find(kEndComments);
    if (end == std::string::npos) return;
    FHeaderDone = true;
    const std::size_t headerEnd = end + kEndComments.size();
    FOut.Write(RewriteEpsHeader(std::string_view(FHeader).substr(0, headerEnd), FInfo, FWidthPt, FHeightPt));
    // Bytes of this same write that lie past the header.
    FOut.Write(std::string_view(FHeader).substr(headerEnd));
    FHeader.clear();
    // The held header is no longer needed once the sink passes bytes straight through.
    FHeader.shrink_to_fit();
}

void TEpsHeaderSink::End() {
    if (FHeaderDone) return;
    FHeaderDone = true;
    FOut.Write(FHeader);
}

} // namespace plenquor
