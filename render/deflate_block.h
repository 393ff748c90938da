#pragma once
// Deflate blocks (RFC 1951) from a list of literals and back-references,
// each block with Huffman codes made for its own symbols.
#include "render/bit_writer.h"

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
