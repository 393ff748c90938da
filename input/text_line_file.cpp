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
// longer than that.
constexpr std::size_t kPieceBytes = 1 << 20;

std::size_t CountNonEmpty(const std::vector<std::u16string>& lines) {
    std::size_t count = 0;
    for (const std::u16string& line : lines) count += line.empty() ? 0 : 1;
    return count;
}

} // namespace

TTextLineFile::TTextLineFile(int descriptor, TTextEncoding encoding, std::filesystem::path name)
    : FDescriptor(descriptor), FName(std::move(name)), FEncoding(encoding) {
    char start[3] = {};
    const ssize_t got = ::pread(FDescriptor, start, sizeof start, 0);
    if (got < 0) ThrowReadError(FName, errno);
    const std::string_view head(start, static_cast<std::size_t>(got));
    const bool utf16 = encoding == TTextEncoding::kUnicode || encoding == TTextEncoding::kBigEndianUnicode;
    if (head.starts_with("\xEF\xBB\xBF")) {
        FMark = head.substr(0, 3);
    } else if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
        FMark = head.substr(0, 2);
        FUnits = FMark == "\xFF\xFE" ? TUnits::kUtf16LittleEndian : TUnits::kUtf16BigEndian;
    } else if (utf16) {
        FUnits = encoding == TTextEncoding::kUnicode ? TUnits::kUtf16LittleEndian : TUnits::kUtf16BigEndian;
    }

    // The automatic mode takes the file as UTF-8 only when all of it is.
    bool allUtf8 = true;
    off_t offset = 0;
    while (std::optional<std::string> piece = ReadPiece(offset)) {
        const off_t pieceStart = offset - static_cast<off_t>(piece->size());
        if (pieceStart > 0) piece->insert(0, FMark);
        const TTextDecoding decoding = ChooseDecoding(*piece, encoding, FName);
        allUtf8 = allUtf8 && !decoding.charset;
        FNonEmptyLines += CountNonEmpty(SplitDecodedLines(decoding));
    }
    // Only the automatic mode decides by content; a mark or a choice holds.
    if (encoding == TTextEncoding::kAutomatic && FMark.empty() && !allUtf8) FEncoding = TTextEncoding::kAnsi;
}

std::optional<std::string> TTextLineFile::ReadPiece(off_t& offset) const {
    std::string piece;
    for (;;) {
        const std::size_t had = piece.size();
        piece.resize(had + kPieceBytes);
        const ssize_t got = ::pread(FDescriptor, piece.data() + had, kPieceBytes, offset + static_cast<off_t>(had));
        if (got < 0) ThrowReadError(FName, errno);
        piece.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;  // the end: the rest is the last piece
        // The piece ends after its last line break. A CR LF cut after the
        // CR only adds an empty line, which no pass hands out.
        // Only what came in now is searched: a long line is scanned once.
        std::size_t end = 0;
        if (FUnits == TUnits::kBytes) {
            const std::size_t found = std::string_view(piece).substr(had).find_last_of("\r\n");
            end = found == std::string_view::npos ? 0 : had + found + 1;
        } else {
            // Pieces start at a whole unit: the mark has whole units, and
            // every piece but the last ends after one.
            const std::size_t low = FUnits == TUnits::kUtf16LittleEndian ? 0 : 1;  // the byte of the low bits
            for (std::size_t unitEnd = piece.size() / 2 * 2; unitEnd >= (had & ~std::size_t{1}) + 2 && end == 0; unitEnd -= 2) {
                const std::size_t at = unitEnd - 2;
                const char c = piece[at + low];
                if (piece[at + 1 - low] == '\0' && (c == '\r' || c == '\n')) end = unitEnd;
            }
        }
        if (end > 0) {
            piece.resize(end);
            break;
        }
    }
    if (piece.empty()) return std::nullopt;
    offset += static_cast<off_t>(piece.size());
    return piece;
}

std::vector<std::u16string> TTextLineFile::DecodePiece(std::string piece, off_t start, TTextEncoding encoding) const {
    if (start > 0) piece.insert(0, FMark);
    return DecodeTextLines(piece, encoding, FName);
}

std::optional<std::u16string> TTextLineFile::TPass::Next() {
    for (;;) {
        while (FNext < FLines.size()) {
            std::u16string& line = FLines[FNext++];
            if (!line.empty()) return std::move(line);
        }
        const off_t start = FOffset;
        std::optional<std::string> piece = FFile->ReadPiece(FOffset);
        if (!piece) return std::nullopt;
        FLines = FFile->DecodePiece(std::move(*piece), start, FFile->FEncoding);
        FNext = 0;
    }
}

} // namespace plenquor
