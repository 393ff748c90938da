#include "render/png_image_data.h"

#include "render/bit_writer.h"
#include "render/deflate_block.h"
#include "render/lz77_window.h"
#include "render/png_filters.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

namespace plenquor {
namespace {

constexpr uint32_t kAdlerModulus = 65521;
// Tokens per deflate block: enough to pay for a block's code tables, few
// enough for its codes to follow the picture.
constexpr size_t kTokensPerBlock = 1 << 16;
// Compressed bytes gathered before they go to the sink.
constexpr size_t kSinkPiece = 256 * 1024;

// Adler-32 of the bytes so far, as libdeflate keeps it (s2 << 16 | s1).
class TAdler32 {
public:
    void Update(const uint8_t* data, size_t size) { FValue = libdeflate_adler32(FValue, data, size); }
    // The same as Update over `count` zero bytes: s1 stays, s2 grows by count * s1.
    void UpdateZeros(uint64_t count) {
        const uint64_t s1 = FValue & 0xFFFF;
        const uint64_t s2 = ((FValue >> 16) + (count % kAdlerModulus) * s1) % kAdlerModulus;
        FValue = static_cast<uint32_t>(s2 << 16 | s1);
    }
    uint32_t value() const { return FValue; }

private:
    uint32_t FValue = 1;
};

class TPngDataCompressor {
public:
    TPngDataCompressor(const TRgbImage& image, const TByteSink& sink)
        : FImage(image), FSink(sink), FRowBytes(image.stride() + 1), FChooser(image) {}

    void Run() {
        // zlib header: deflate with a 32 KB window, no dictionary.
        FOut.PutByte(0x78);
        FOut.PutByte(0x01);
        for (int y = 0; y < FImage.height; ++y) {
            const bool equalToAbove = y > 0 && std::memcmp(FImage.row(y), FImage.row(y - 1), FImage.stride()) == 0;
            const TPngFilter filter = FChooser.FilterFor(y, equalToAbove);
            if (equalToAbove) {
                CodeZeroRow();
            } else {
                CodeRow(y, filter);
            }
            if (FTokens.size() >= kTokensPerBlock) WriteBlock(false);
        }
        WriteBlock(true);
        FOut.AlignToByte();
        const uint32_t adler = FAdler.value();
        for (int shift = 24; shift >= 0; shift -= 8) FOut.PutByte(static_cast<uint8_t>(adler >> shift));
        Drain(0);
    }

private:
    // A row equal to the one above: Up, then zeros; the zeros are a literal
    // and copies of the byte before.
    void CodeZeroRow() {
        const uint8_t up = static_cast<uint8_t>(TPngFilter::kUp);
        FTokens.Literal(up);
        FAdler.Update(&up, 1);
        FAdler.UpdateZeros(FImage.stride());
        size_t zeros = FImage.stride();
        FTokens.Literal(0);
        --zeros;
        while (zeros >= kDeflateMinMatch) {
            size_t length = std::min<size_t>(zeros, kDeflateMaxMatch);
            // Leave no tail too short for a copy.
            if (zeros - length != 0 && zeros - length < kDeflateMinMatch) length = zeros - kDeflateMinMatch;
            FTokens.Match(static_cast<int>(length), 1);
            zeros -= length;
        }
        for (; zeros > 0; --zeros) FTokens.Literal(0);
        ++FUnsearchedRows;
    }

    void CodeRow(int y, TPngFilter filter) {
        CatchUpWindow();
        const uint8_t* row = FImage.row(y);
        const uint8_t* above = y > 0 ? FImage.row(y - 1) : nullptr;
        const size_t stride = FImage.stride();
        // The filter type byte goes with the first piece of the row.
        size_t from = 0;
        bool first = true;
        while (from < stride || first) {
            const size_t room = TLz77Window::kMaxAppend - (first ? 1 : 0);
            const size_t to = std::min(stride, from + room);
            uint8_t* out = FWindow.Append(to - from + (first ? 1 : 0));
            uint8_t* start = out;
            if (first) *out++ = static_cast<uint8_t>(filter);
            FilterPngRow(filter, row, above, from, to, out);
            FAdler.Update(start, static_cast<size_t>(out - start) + (to - from));
            FWindow.Search(FTokens);
            from = to;
            first = false;
        }
    }

    // Puts the zero rows coded since the last searched row into the window,
    // so the next rows can copy from them, when they are near enough.
    void CatchUpWindow() {
        const uint64_t bytes = FUnsearchedRows * FRowBytes;
        FUnsearchedRows = 0;
        if (bytes == 0) return;
        if (bytes > kDeflateWindow) {
            FWindow.Skip(bytes);
            return;
        }
        uint8_t* out = FWindow.Append(bytes);
        std::memset(out, 0, bytes);
        for (uint64_t at = 0; at < bytes; at += FRowBytes) out[at] = static_cast<uint8_t>(TPngFilter::kUp);
        FWindow.Keep();
    }

    void WriteBlock(bool last) {
        if (FTokens.empty()) {
            if (last) WriteEmptyLastBlock(FOut);
        } else {
            WriteDynamicBlock(FTokens, last, FOut);
            FTokens.clear();
        }
        Drain(kSinkPiece);
    }

    // Hands on the whole bytes written once there are at least `atLeast`.
    void Drain(size_t atLeast) {
        std::vector<uint8_t>& bytes = FOut.bytes();
        if (bytes.empty() || bytes.size() < atLeast) return;
        FSink(bytes.data(), bytes.size());
        bytes.clear();
    }

    const TRgbImage& FImage;
    const TByteSink& FSink;
    const uint64_t FRowBytes;
    TPngFilterChooser FChooser;
    TLz77Window FWindow;
    TDeflateTokens FTokens;
    TBitWriter FOut;
    TAdler32 FAdler;
    uint64_t FUnsearchedRows = 0;
};

} // namespace

void CompressPngImageData(const TRgbImage& image, const TByteSink& sink) {
    TPngDataCompressor(image, sink).Run();
}

} // namespace plenquor
