#include "render/png/png_image_data.h"

#include "render/png/bit_writer.h"
#include "render/png/deflate_block.h"
#include "render/png/png_filters.h"
#include "render/png/run_matcher.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <limits>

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

// What one thread keeps from picture to picture, so that a folder of
// pictures does not allocate and clear a megabyte for each.
struct TCompressorMemory {
    TRunMatcher matcher;
    TDeflateTokens tokens;
    TBitWriter out;
    std::vector<uint8_t> filtered;
};

class TPngDataCompressor {
public:
    TPngDataCompressor(TPictureRows& rows, const TPngByteSink& sink, TCompressorMemory& memory)
        : FRows(rows), FStride(static_cast<size_t>(rows.Width()) * 3), FSink(sink), FChooser(FStride),
          FMatcher(memory.matcher), FTokens(memory.tokens),
          FOut(memory.out), FFiltered(memory.filtered) {
        FMatcher.Restart();
        FTokens.clear();
        FOut.Clear();
        FFiltered.resize(TRunMatcher::kMaxBytesPerCall);
    }

    void Run() {
        // zlib header: deflate with a 32 KB window, no dictionary.
        FOut.PutByte(0x78);
        FOut.PutByte(0x01);
        // The last row made; a row that repeats it is equal to it too.
        const uint8_t* above = nullptr;
        for (int y = 0; y < FRows.Height(); ++y) {
            if (above != nullptr && FRows.RepeatsRowAbove(y)) {
                FChooser.FilterFor(above, above, TChangedBytes{});
                CodeZeroRow();
                continue;
            }
            const uint8_t* row = FRows.Row(y);
            const TChangedBytes changed =
                above != nullptr ? FindChangedBytes(row, above, FStride) : TChangedBytes{0, FStride};
            const TPngFilter filter = FChooser.FilterFor(row, above, changed);
            if (changed.empty()) {
                CodeZeroRow();
            } else {
                CodeRow(row, above, changed, filter);
            }
            above = row;
        }
        WriteBlock(true);
        FOut.AlignToByte();
        const uint32_t adler = FAdler.value();
        for (int shift = 24; shift >= 0; shift -= 8) FOut.PutByte(static_cast<uint8_t>(adler >> shift));
        Drain(0);
    }

private:
    // A row equal to the one above: Up, then zeros, neither filtered nor
    // searched. The matcher skips it; later rows still copy from before it.
    // Such rows one after the other are all coded alike, so the tokens of
    // the first are repeated.
    void CodeZeroRow() {
        const uint8_t up = static_cast<uint8_t>(TPngFilter::kUp);
        if (FZeroRowsFrom != kNoZeroRows) {
            FTokens.RepeatFrom(FZeroRowsFrom);
        } else {
            FZeroRowsFrom = FTokens.Mark();
            FTokens.Literal(up);
            FTokens.Run(0, FStride, false);
        }
        FAdler.Update(&up, 1);
        FAdler.UpdateZeros(FStride);
        FSkipped += FStride + 1;
        EndBlockWhenFull();
    }

    // The filter type byte, then the filtered row, in pieces the matcher takes.
    void CodeRow(const uint8_t* row, const uint8_t* above, TChangedBytes changed, TPngFilter filter) {
        if (FSkipped != 0) FMatcher.Skip(FSkipped);
        FSkipped = 0;
        FZeroRowsFrom = kNoZeroRows;
        uint8_t* out = FFiltered.data();
        out[0] = static_cast<uint8_t>(filter);
        size_t from = 0;
        size_t filled = 1;
        do {
            const size_t to = std::min(FStride, from + (TRunMatcher::kMaxBytesPerCall - filled));
            FilterPngRow(filter, row, above, changed, from, to, out + filled);
            filled += to - from;
            FAdler.Update(out, filled);
            FMatcher.Code(out, filled, FTokens);
            EndBlockWhenFull();
            from = to;
            filled = 0;
        } while (from < FStride);
    }

    // Checked after every piece of a row, so a picture of very wide rows
    // holds no more tokens than one of narrow rows.
    void EndBlockWhenFull() {
        if (FTokens.size() >= kTokensPerBlock) WriteBlock(false);
    }

    void WriteBlock(bool last) {
        if (FTokens.empty()) {
            if (last) WriteEmptyLastBlock(FOut);
        } else {
            WriteDynamicBlock(FTokens, last, FOut);
            FTokens.clear();
            FZeroRowsFrom = kNoZeroRows;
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

    TPictureRows& FRows;
    const size_t FStride;
    const TPngByteSink& FSink;
    TPngFilterChooser FChooser;
    TRunMatcher& FMatcher;
    TDeflateTokens& FTokens;
    TBitWriter& FOut;
    std::vector<uint8_t>& FFiltered;
    TAdler32 FAdler;
    uint64_t FSkipped = 0;  // bytes of zero rows since the last searched row
    static constexpr size_t kNoZeroRows = std::numeric_limits<size_t>::max();
    size_t FZeroRowsFrom = kNoZeroRows;  // the first token of the zero rows just before
};

} // namespace

void CompressPngImageData(TPictureRows& rows, const TPngByteSink& sink) {
    thread_local TCompressorMemory memory;
    TPngDataCompressor(rows, sink, memory).Run();
}

void CompressPngImageData(const TRgbImage& image, const TPngByteSink& sink) {
    TImageRows rows(image);
    CompressPngImageData(rows, sink);
}

} // namespace plenquor
