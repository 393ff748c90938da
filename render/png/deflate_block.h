#pragma once
// Deflate blocks (RFC 1951) from a list of literals and back-references,
// each block with Huffman codes made for its own symbols.
#include "render/png/bit_writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace plenquor {

constexpr int kDeflateMinMatch = 3;
constexpr int kDeflateMaxMatch = 258;
constexpr int kDeflateWindow = 32768;

// A literal byte (distance 0) or a copy of `length` bytes from `distance`
// bytes back, `repeat` times over: long runs of one byte value become many
// equal copies, counted and written as one. With distance kRepeatGroup, the
// `literalOrLength` tokens before it `repeat` times again, so that rows
// coded alike (a picture's many rows equal to the row above) cost one token.
struct TDeflateToken {
    uint16_t literalOrLength;
    uint16_t distance;
    uint32_t repeat;
};

constexpr uint16_t kRepeatGroup = 0xFFFF;

class TDeflateTokens {
public:
    void Literal(uint8_t byte) {
        FTokens.push_back({byte, 0, 1});
        ++FCount;
    }
    // length 3..258, distance 1..32768; `times` copies one after the other.
    void Match(int length, int distance, uint32_t times = 1) {
        if (times == 0) return;
        FTokens.push_back({static_cast<uint16_t>(length), static_cast<uint16_t>(distance), times});
        FCount += times;
    }
    // A copy of any length from 3 on, as copies of at most 258 bytes.
    void Copy(uint64_t length, int distance) {
        uint64_t whole = length / kDeflateMaxMatch;
        uint64_t tail = length % kDeflateMaxMatch;
        // Leave no tail too short for a copy: the last whole piece gives
        // it enough.
        if (tail != 0 && tail < kDeflateMinMatch && whole != 0) {
            --whole;
            tail += kDeflateMaxMatch;
        }
        constexpr uint32_t kMostTimes = std::numeric_limits<uint32_t>::max();
        for (; whole > kMostTimes; whole -= kMostTimes) Match(kDeflateMaxMatch, distance, kMostTimes);
        Match(kDeflateMaxMatch, distance, static_cast<uint32_t>(whole));
        if (tail > kDeflateMaxMatch) {
            Match(static_cast<int>(tail - kDeflateMinMatch), distance);
            tail = kDeflateMinMatch;
        }
        if (tail != 0) Match(static_cast<int>(tail), distance);
    }
    // `count` bytes of one value; after the same value they are all a copy
    // of the byte before, else a literal starts them.
    void Run(uint8_t value, uint64_t count, bool afterSameValue) {
        if (count == 0) return;
        if (!afterSameValue) {
            Literal(value);
            --count;
        }
        if (count >= kDeflateMinMatch) {
            Copy(count, 1);
        } else {
            for (; count > 0; --count) Literal(value);
        }
    }
    // Where the next token goes, for RepeatFrom.
    size_t Mark() const { return FTokens.size(); }
    // The tokens added from `mark` on (1 to 65535 of them) once again; later
    // calls with the same mark, with nothing added between, repeat them
    // again.
    void RepeatFrom(size_t mark) {
        size_t end = FTokens.size();
        if (FTokens.back().distance == kRepeatGroup) {
            ++FTokens.back().repeat;
            --end;
        } else {
            FTokens.push_back({static_cast<uint16_t>(end - mark), kRepeatGroup, 1});
        }
        for (size_t i = mark; i < end; ++i) FCount += FTokens[i].repeat;
    }
    // Tokens counted one by one, repeats included.
    uint64_t size() const { return FCount; }
    bool empty() const { return FTokens.empty(); }
    void clear() {
        FTokens.clear();
        FCount = 0;
    }
    const std::vector<TDeflateToken>& tokens() const { return FTokens; }

private:
    std::vector<TDeflateToken> FTokens;
    uint64_t FCount = 0;
};

// One block with dynamic Huffman codes; `last` marks the final block.
void WriteDynamicBlock(const TDeflateTokens& tokens, bool last, TBitWriter& out);

// A final block holding nothing, for a stream whose data all went out in
// earlier blocks.
void WriteEmptyLastBlock(TBitWriter& out);

} // namespace plenquor
