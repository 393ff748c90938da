#pragma once
// Canonical Huffman codes of limited length, as deflate's dynamic blocks use.
#include <cstdint>
#include <span>
#include <vector>

namespace plenquor {

struct THuffmanCode {
    std::vector<uint8_t> lengths;  // bits per symbol; 0 for a symbol not used
    std::vector<uint16_t> codes;   // bit-reversed, ready to be written least significant bit first
};

// The code of minimum total length for the symbol counts, no code longer
// than maxBits. At least two symbols always get a code, so the code is
// complete, which every inflater accepts (a lone code of one bit is not).
THuffmanCode BuildHuffmanCode(std::span<const uint32_t> counts, int maxBits);

} // namespace plenquor
