#pragma once
// Deflate blocks (RFC 1951) from a list of literals and back-references,
// each block with Huffman codes made for its own symbols.
#include "render/png/bit_writer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plenquor {

constexpr int kDeflateMinMatch = 3;
constexpr int kDeflateMaxMatch = 258;
constexpr int kDeflateWindow = 32768;

// A literal byte (distance 0) or a copy of `length` bytes from `distance`
// bytes back.
struct TDeflateToken {
    uint16_t literalOrLength;
    uint16_t distance;
};

class TDeflateTokens {
public:
    void Literal(uint8_t byte) { FTokens.push_back({byte, 0}); }
    // length 3..258, distance 1..32768.
    void Match(int length, int distance) {
        FTokens.push_back({static_cast<uint16_t>(length), static_cast<uint16_t>(distance)});
    }
    // A copy of any length from 3 on, as copies of at most 258 bytes.
    void Copy(uint64_t length, int distance) {
        while (length > 0) {
            uint64_t piece = std::min<uint64_t>(length, kDeflateMaxMatch);
            // Leave no tail too short for a copy.
            if (length - piece != 0 && length - piece < kDeflateMinMatch) piece = length - kDeflateMinMatch;
            Match(static_cast<int>(piece), distance);
            length -= piece;
        }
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
    size_t size() const { return FTokens.size(); }
    bool empty() const { return FTokens.empty(); }
    void clear() { FTokens.clear(); }
    const std::vector<TDeflateToken>& tokens() const { return FTokens; }

private:
    std::vector<TDeflateToken> FTokens;
};

// One block with dynamic Huffman codes; `last` marks the final block.
void WriteDynamicBlock(const TDeflateTokens& tokens, bool last, TBitWriter& out);

// A final block holding nothing, for a stream whose data all went out in
// earlier blocks.
void WriteEmptyLastBlock(TBitWriter& out);

} // namespace plenquor
