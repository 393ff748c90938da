/*
 * Reads a table file with pread at explicit offsets, so readings share no file position and can
 * start from the beginning any number of times. The constructor looks at the first three bytes for
 * a mark. It then fixes the charset once, scanning the whole file when the choice depends on its
 * content. Each TPieces then walks from FStart in FPieceBytes chunks through its own decoder.
 */
#include "input/table_file.h"

#include "core/file_io.h"
#include "core/text_decoder.h"
#include "input/piece_decoder.h"
#include "input/text_line_pieces.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace plenquor {

// One reading of the file, from its start.
class TTableFile::TPieces : public TTextPieces {
public:
    explicit TPieces(const TTableFile& file) : FFile(file), FOffset(file.FStart), FDecoder(file.FCharset) {}

    std::u16string_view NextPiece() override {
        while (!FEnded) {
            FFile.ReadAt(FOffset, FBytes);
            FOffset += static_cast<off_t>(FBytes.size());
            FEnded = FBytes.empty();
            // An empty read marks the end, so the decoder is told this is the last call and gives
            // out the bytes it was holding back.
            FText = FDecoder.Decode(FBytes, FEnded);
            // A piece can decode to nothing while a split character waits, so the loop reads again
            // rather than return the empty view that means the end.
            if (!FText.empty()) return FText;
        }
        return {};
    }

private:
    const TTableFile& FFile;
    off_t FOffset;
    TPieceDecoder FDecoder;
    bool FEnded = false;
    std::string FBytes;
    std::u16string FText;
};

TTableFile::TTableFile(int descriptor, TTextEncoding encoding, std::filesystem::path name, std::size_t pieceBytes)
    : FDescriptor(descriptor), FName(std::move(name)), FPieceBytes(pieceBytes) {
    char head[3] = {};
    // A short file can give fewer than three bytes, and only the bytes actually read are passed
    // on.
    const ssize_t got = ::pread(FDescriptor, head, sizeof head, 0);
    if (got < 0) ThrowReadError(FName, errno);
    const std::string mark = ReadTextStart(std::string_view(head, static_cast<std::size_t>(got)), encoding).mark;
    FStart = static_cast<off_t>(mark.size());
    FCharset = ChooseDecoding(mark, encoding, FName).charset;
    // UTF-8 that no mark overrules is taken only when all of it is: the
    // automatic mode reads anything else as ANSI, a strict choice throws.
    if (!FCharset && (mark.empty() || encoding == TTextEncoding::kUtf8)) {
        FCharset = ChooseDecoding(mark + (AllUtf8() ? "" : "\xFF"), encoding, FName).charset;
    }
}

bool TTableFile::AllUtf8() const {
    TUtf8Check check;
    std::string bytes;
    for (off_t offset = FStart;; offset += static_cast<off_t>(bytes.size())) {
        ReadAt(offset, bytes);
        if (bytes.empty()) return check.Valid();
        check.Add(bytes);
    }
}

void TTableFile::ReadAt(off_t offset, std::string& bytes) const {
    bytes.resize(FPieceBytes);
    const ssize_t got = ::pread(FDescriptor, bytes.data(), bytes.size(), offset);
    if (got < 0) ThrowReadError(FName, errno);
    bytes.resize(static_cast<std::size_t>(got));
}

std::unique_ptr<TTextPieces> TTableFile::Read() const { return std::make_unique<TPieces>(*this); }

} // namespace plenquor
