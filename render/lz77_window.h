#pragma once
// The last 32 KB of a deflate stream's data, and the search for earlier
// copies of new data in it (hash chains over four-byte prefixes).
#include "render/deflate_block.h"

#include <cstdint>
#include <vector>

namespace plenquor {

class TLz77Window {
public:
    // The most bytes one Append may add.
    static constexpr size_t kMaxAppend = 64 * 1024;

    TLz77Window();

    // Room for the next `count` bytes of the stream (count <= kMaxAppend);
    // the caller fills all of them, then calls Search or Keep.
    uint8_t* Append(size_t count);
    // Turns the bytes just appended into tokens, copies found in the window
    // or literals. Copies never reach past the appended bytes.
    void Search(TDeflateTokens& tokens);
    // Keeps the bytes just appended for later copies without searching them
    // (the caller has already coded them).
    void Keep();
    // Moves the stream on by `count` bytes that the window does not hold;
    // nothing before them can be copied any more.
    void Skip(uint64_t count);

private:
    const uint8_t* At(uint64_t position) const { return FBuffer.data() + (position - FBase); }
    void Insert(uint64_t position);
    void MakeRoom(size_t count);

    std::vector<uint8_t> FBuffer;  // the stream from FBase on, FSize bytes of it held
    size_t FSize = 0;
    uint64_t FBase = 0;
    uint64_t FValidFrom = 0;       // the oldest position that may be copied
    size_t FPending = 0;           // bytes appended and not yet searched or kept
    std::vector<uint32_t> FHead;   // the newest position of each hash
    std::vector<uint32_t> FPrevious;  // the position before it with the same hash, by position mod 32 KB
};

} // namespace plenquor
