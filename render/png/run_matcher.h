#pragma once
// Finds earlier copies of new data in the last 32 KB of a deflate stream,
// looking at the data as runs of one byte value. Filtered picture rows are
// mostly long runs of zeros between short changes, so a copy found run by
// run costs a few comparisons where a byte-by-byte search costs hundreds.
#include "render/png/deflate_block.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plenquor {

class TRunMatcher {
public:
    // The most bytes one Code call may take.
    static constexpr size_t kMaxBytesPerCall = 32 * 1024;

    TRunMatcher();

    // Starts a new stream; nothing of the previous one can be copied.
    void Restart();
    // Codes the next `count` bytes of the stream (count <= kMaxBytesPerCall)
    // as literals and copies of earlier data.
    void Code(const uint8_t* bytes, size_t count, TDeflateTokens& tokens);
    // Moves the stream on by `count` bytes coded elsewhere. Later copies may
    // still come from before them, never from them.
    void Skip(uint64_t count);

private:
    struct TMatch {
        uint32_t prefix = 0;    // bytes of the current run coded as a run before the copy
        uint32_t length = 0;    // bytes copied
        uint32_t distance = 0;
    };

    uint32_t Slot(uint32_t run) const { return run & (kRing - 1); }
    uint32_t KeyOf(uint32_t run) const;
    void InsertUpTo(uint32_t run);
    TMatch FindMatch(uint32_t run, uint32_t remaining) const;
    void AppendRun(uint16_t value, uint32_t length);

    static constexpr uint32_t kRing = 1 << 16;  // runs kept: 32 KB of window and one call's bytes
    static constexpr uint16_t kGap = 256;       // a run standing for skipped bytes; equals nothing

    // By slot, each written before it is read: left uncleared, so a run of
    // one small picture neither clears nor touches most of their megabyte.
    std::unique_ptr<uint16_t[]> FValue;
    std::unique_ptr<uint32_t[]> FLength;
    std::unique_ptr<uint32_t[]> FEnd;    // stream position after the run
    std::unique_ptr<uint32_t[]> FOlder;  // the run before it with the same key, plus one
    std::vector<uint32_t> FHead;         // the newest run of each key, plus one; 0 for none
    uint32_t FRunCount = 0;         // runs so far, over all streams
    uint32_t FFirstRun = 0;         // the first run of this stream
    uint32_t FNextToInsert = 0;
    uint64_t FPosition = 0;         // stream position
};

} // namespace plenquor
