#include "render/png/huffman_code.h"

#include <algorithm>
#include <array>

namespace plenquor {
namespace {

constexpr int kMaxLengthCounted = 64;

// Code lengths of a minimum-redundancy code, computed in place (Moffat and
// Katajainen): `weights` holds the counts in ascending order and comes back
// holding each symbol's code length. Needs at least two symbols.
void MinimumRedundancyLengths(std::vector<uint32_t>& weights) {
    const int n = static_cast<int>(weights.size());
    // First pass: the internal nodes, each weight replaced by its parent's index.
    weights[0] += weights[1];
    int root = 0, leaf = 2;
    for (int next = 1; next < n - 1; ++next) {
        if (leaf >= n || weights[root] < weights[leaf]) {
            weights[next] = weights[root];
            weights[root++] = static_cast<uint32_t>(next);
        } else {
            weights[next] = weights[leaf++];
        }
        if (leaf >= n || (root < next && weights[root] < weights[leaf])) {
            weights[next] += weights[root];
            weights[root++] = static_cast<uint32_t>(next);
        } else {
            weights[next] += weights[leaf++];
        }
    }
    // Second pass: the depth of each internal node.
    weights[n - 2] = 0;
    for (int next = n - 3; next >= 0; --next) weights[next] = weights[weights[next]] + 1;
    // Third pass: the depth of each leaf.
    int available = 1, used = 0, depth = 0;
    root = n - 2;
    int next = n - 1;
    while (available > 0) {
        while (root >= 0 && static_cast<int>(weights[root]) == depth) {
            ++used;
            --root;
        }
        while (available > used) {
            weights[next--] = static_cast<uint32_t>(depth);
            --available;
        }
        available = 2 * used;
        ++depth;
        used = 0;
    }
}

// Moves codes longer than maxBits to maxBits, then lengthens the longest
// shorter codes until the lengths again describe a complete code.
void LimitLengths(std::array<int, kMaxLengthCounted + 1>& countOfLength, int maxBits) {
    for (int length = maxBits + 1; length <= kMaxLengthCounted; ++length) {
        countOfLength[maxBits] += countOfLength[length];
        countOfLength[length] = 0;
    }
    uint64_t kraft = 0;  // in units of 2^-maxBits
    for (int length = 1; length <= maxBits; ++length)
        kraft += static_cast<uint64_t>(countOfLength[length]) << (maxBits - length);
    while (kraft > (uint64_t{1} << maxBits)) {
        --countOfLength[maxBits];
        for (int length = maxBits - 1; length > 0; --length) {
            if (countOfLength[length] != 0) {
                --countOfLength[length];
                countOfLength[length + 1] += 2;
                break;
            }
        }
        --kraft;
    }
}

uint16_t ReverseBits(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i, code >>= 1) reversed = (reversed << 1) | (code & 1);
    return static_cast<uint16_t>(reversed);
}

} // namespace

THuffmanCode BuildHuffmanCode(std::span<const uint32_t> counts, int maxBits) {
    const size_t symbolCount = counts.size();
    std::vector<uint32_t> weightOf(counts.begin(), counts.end());
    size_t used = static_cast<size_t>(std::count_if(weightOf.begin(), weightOf.end(), [](uint32_t w) { return w != 0; }));
    for (size_t symbol = 0; symbol < symbolCount && used < 2; ++symbol) {
        if (weightOf[symbol] == 0) {
            weightOf[symbol] = 1;
            ++used;
        }
    }

    std::vector<uint16_t> symbols;
    for (size_t symbol = 0; symbol < symbolCount; ++symbol)
        if (weightOf[symbol] != 0) symbols.push_back(static_cast<uint16_t>(symbol));
    std::stable_sort(symbols.begin(), symbols.end(),
                     [&](uint16_t a, uint16_t b) { return weightOf[a] < weightOf[b]; });

    std::vector<uint32_t> weights(symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) weights[i] = weightOf[symbols[i]];
    MinimumRedundancyLengths(weights);

    std::array<int, kMaxLengthCounted + 1> countOfLength{};
    for (uint32_t length : weights) ++countOfLength[std::min<uint32_t>(length, kMaxLengthCounted)];
    LimitLengths(countOfLength, maxBits);

    // The shortest codes go to the most frequent symbols, last in `symbols`.
    THuffmanCode code;
    code.lengths.assign(symbolCount, 0);
    size_t next = symbols.size();
    for (int length = 1; length <= maxBits; ++length)
        for (int k = 0; k < countOfLength[length]; ++k) code.lengths[symbols[--next]] = static_cast<uint8_t>(length);

    // Canonical codes: by length, then by symbol.
    std::array<uint32_t, kMaxLengthCounted + 2> nextCode{};
    for (int length = 1; length <= maxBits; ++length)
        nextCode[length + 1] = (nextCode[length] + static_cast<uint32_t>(countOfLength[length])) << 1;
    code.codes.assign(symbolCount, 0);
    for (size_t symbol = 0; symbol < symbolCount; ++symbol) {
        const int length = code.lengths[symbol];
        if (length != 0) code.codes[symbol] = ReverseBits(nextCode[length]++, length);
    }
    return code;
}

} // namespace plenquor
