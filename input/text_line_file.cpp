#include "input/text_line_file.h"

#include "core/file_io.h"
#include "core/text_decoder.h"
#include "input/text_reader.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace plenquor {
namespace {

// Pieces are read this many bytes at a time, and grow only for a line
// longer than that, up to the bytes of the longest line wanted.
constexpr std::size_t kPieceBytes = 1 << 20;

std::size_t CountNonEmpty(const std::vector<std::u16string>& lines) {
    std::size_t count = 0;
    for (const std::u16string& line : lines) count += line.empty() ? 0 : 1;
    return count;
}

} // namespace

TTextLineFile::TTextLineFile(int descriptor, TTextEncoding encoding, std::filesystem::path name, std::size_t longestLine)
    : FDescriptor(descriptor), FName(std::move(name)), FLongestLine(longestLine), FEncoding(encoding) {
    char start[3] = {};
    const ssize_t got = ::pread(FDescriptor, start, sizeof start, 0);
    if (got < 0) ThrowReadError(FName, errno);
    FStart = ReadTextStart(std::string_view(start, static_cast<std::size_t>(got)), encoding);

    // The automatic mode takes the file as UTF-8 only when all of it is,
    // the parts of long lines that are not read for their text included.
    bool allUtf8 = true;
    TUtf8Check cutLines;
    off_t offset = 0;
    while (std::optional<TPiece> piece = ReadPiece(offset, &cutLines)) {
        if (piece->start > 0) piece->bytes.insert(0, FStart.mark);
        const TTextDecoding decoding = ChooseDecoding(piece->bytes, encoding, FName);
        allUtf8 = allUtf8 && !decoding.charset;
        FNonEmptyLines += piece->cut ? 1 : CountNonEmpty(SplitDecodedLines(decoding));
    }
    if (FStart.units == TLineUnits::kBytes && !cutLines.Valid()) {
        // Decided as for any invalid byte after the mark: a strict choice
        // throws, the automatic mode reads the file as ANSI.
        allUtf8 = allUtf8 && !ChooseDecoding(FStart.mark + "\xFF", encoding, FName).charset;
    }
    // Only the automatic mode decides by content; a mark or a choice holds.
    if (encoding == TTextEncoding::kAutomatic && FStart.mark.empty() && !allUtf8) FEncoding = TTextEncoding::kAnsi;
}

std::optional<TTextLineFile::TPiece> TTextLineFile::ReadPiece(off_t& offset, TUtf8Check* skipped) const {
    const std::size_t mostLineBytes = LineBytesToRead(FLongestLine);
    TPiece piece;
    piece.start = offset;
    std::string& bytes = piece.bytes;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kPieceBytes);
        const ssize_t got = ::pread(FDescriptor, bytes.data() + had, kPieceBytes, offset + static_cast<off_t>(had));
        if (got < 0) ThrowReadError(FName, errno);
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;  // the end: the rest is the last piece
        // The piece ends after its last line break. Only what came in now
        // is searched: a long line is scanned once.
        if (const std::size_t end = EndOfLastLineBreak(bytes, had, FStart.units); end > 0) {
            bytes.resize(end);
            break;
        }
        // No break yet: all of it is one line, followed no further than
        // the longest line wanted.
        if (bytes.size() > mostLineBytes) {
            bytes.resize(mostLineBytes);
            piece.cut = true;
            break;
        }
    }
    if (bytes.empty()) return std::nullopt;
    offset += static_cast<off_t>(bytes.size());
    if (piece.cut) {
        const bool checked = skipped != nullptr && FStart.units == TLineUnits::kBytes;
        if (checked) skipped->Add(bytes);
        SkipLine(offset, checked ? skipped : nullptr);
        // The start is decoded alone: without the half of a character the
        // cut left at its end, which a strict decoding would refuse.
        if (FStart.units == TLineUnits::kBytes) bytes.resize(CompleteUtf8Length(bytes));
    }
    return piece;
}

void TTextLineFile::SkipLine(off_t& offset, TUtf8Check* skipped) const {
    std::string bytes(kPieceBytes, '\0');
    for (;;) {
        const ssize_t got = ::pread(FDescriptor, bytes.data(), bytes.size(), offset);
        if (got < 0) ThrowReadError(FName, errno);
        if (got == 0) return;
        const std::string_view read(bytes.data(), static_cast<std::size_t>(got));
        const std::size_t end = EndOfFirstLineBreak(read, 0, FStart.units);
        const std::string_view passed = read.substr(0, end);
        if (skipped != nullptr) skipped->Add(passed);
        offset += static_cast<off_t>(passed.size());
        if (end != std::string_view::npos) return;
    }
}

std::vector<std::u16string> TTextLineFile::DecodePiece(TPiece piece, TTextEncoding encoding) const {
    if (piece.start > 0) piece.bytes.insert(0, FStart.mark);
    std::vector<std::u16string> lines = DecodeTextLines(piece.bytes, encoding, FName);
    if (piece.cut) {
        // The start of one line, whatever breaks another decoding finds in it.
        std::u16string line;
        for (const std::u16string& part : lines) line += part;
        lines.assign(1, std::move(line));
    }
    return lines;
}

std::optional<TListItem> TTextLineFile::TPass::Next() {
    for (;;) {
        while (FNext < FLines.size()) {
            std::u16string& line = FLines[FNext++];
            if (line.empty()) continue;
            TListItem item(std::move(line));
            item.cut = CutLongLine(item.text, FFile->FLongestLine) || FPieceCut;
            return item;
        }
        std::optional<TPiece> piece = FFile->ReadPiece(FOffset);
        if (!piece) return std::nullopt;
        FPieceCut = piece->cut;
        FLines = FFile->DecodePiece(std::move(*piece), FFile->FEncoding);
        FNext = 0;
    }
}

} // namespace plenquor
