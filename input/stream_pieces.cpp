#include "input/stream_pieces.h"

#include "core/text_decoder.h"
#include "core/utf.h"
#include "input/text_line_pieces.h"

#include <cstddef>
#include <string_view>

namespace plenquor {
namespace {

// Bytes taken from the stream at a time, at most; and looked at, at most,
// for the first line break that the automatic decoding waits for.
constexpr std::size_t kReceiveBytes = 1 << 16;

} // namespace

TStreamPieces::TStreamPieces(std::istream& in, TTextEncoding encoding, std::filesystem::path name)
    : FIn(in), FEncoding(encoding), FName(std::move(name)) {}

bool TStreamPieces::Receive() {
    FEnded = FEnded || !ReceiveArrived(FIn, FArrived, kReceiveBytes);
    return !FEnded;
}

void TStreamPieces::Start() {
    // The mark needs its three bytes.
    while (FArrived.size() < 3 && Receive()) {
    }
    FMark = ReadTextStart(FArrived, FEncoding).mark;
    FArrived.erase(0, FMark.size());
    std::optional<TCharset> charset = ChooseDecoding(FMark, FEncoding, FName).charset;
    const bool utf8ByContent = !charset && (FMark.empty() || FEncoding == TTextEncoding::kUtf8);
    const bool strict = utf8ByContent && FEncoding == TTextEncoding::kUtf8;
    if (utf8ByContent && !strict) {
        while (FArrived.find_first_of("\r\n") == std::string::npos && FArrived.size() < kReceiveBytes && Receive()) {
        }
        const std::string_view arrived(FArrived);
        const bool valid = IsValidUtf8(arrived.substr(0, CompleteUtf8Length(arrived)));
        charset = ChooseDecoding(FMark + (valid ? "" : "\xFF"), FEncoding, FName).charset;
    }
    FDecoder.emplace(charset, strict);
}

std::u16string_view TStreamPieces::NextPiece() {
    if (!FDecoder) Start();
    while (!FDone) {
        if (FArrived.empty()) Receive();
        FDone = FEnded && FArrived.empty();
        FText = FDecoder->Decode(FArrived, FDone);
        FArrived.clear();
        // Decided as for any invalid byte after the mark: a strict choice throws.
        if (!FDecoder->ValidUtf8()) ChooseDecoding(FMark + "\xFF", FEncoding, FName);
        if (!FText.empty()) return FText;
    }
    return {};
}

} // namespace plenquor
