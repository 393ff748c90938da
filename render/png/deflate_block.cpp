/*
 * Turns a token list into one deflate block with dynamic Huffman codes, or writes an empty final
 * block. WriteDynamicBlock first counts how often each literal/length and distance symbol occurs,
 * expanding each token's repeat count and each repeat group. From those counts it builds both
 * codes, limited to 15 bits. WriteHeader stores the two codes' lengths as one run-length coded
 * sequence under a third code of at most seven bits, and TTokenWriter then emits the tokens with
 * those codes. The length and distance tables are built once and shared by counting and writing,
 * so both map every token to the same symbol.
 */
#include "render/png/deflate_block.h"

#include "render/png/huffman_code.h"

#include <array>

namespace plenquor {
namespace {

constexpr int kLiteralLengthSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;

// Lengths 3..258 and distances 1..32768 as a symbol plus extra bits.
struct TSymbolOf {
    uint16_t symbol;
    uint8_t extraBits;
    uint16_t extraValue;
};

struct TDeflateTables {
    // Indexed by the match length itself, so entries 0..2 stay zero; distances need no such table
    // because Distance computes the symbol.
    std::array<TSymbolOf, kDeflateMaxMatch + 1> length{};
    std::array<uint16_t, 30> distanceBase{};
    std::array<uint8_t, 30> distanceExtra{};

    TDeflateTables() {
        // RFC 1951, 3.2.5: the base value of each symbol, with its extra bits.
        static constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int code = 0; code < 29; ++code) {
            // Code 27 (base 227, 5 extra bits) also claims 227..258, but code 28 runs later and
            // takes 258 alone: length 258 becomes symbol 285 with no extra bits.
            const int end = code == 28 ? 259 : kLengthBase[code] + (1 << kLengthExtra[code]);
            for (int length = kLengthBase[code]; length < end && length <= kDeflateMaxMatch; ++length)
                this->length[length] = {static_cast<uint16_t>(257 + code), kLengthExtra[code],
                                        static_cast<uint16_t>(length - kLengthBase[code])};
        }
        uint16_t base = 1;
        for (int code = 0; code < 30; ++code) {
            distanceBase[code] = base;
            // Codes 0..3 have no extra bits, then each pair gets one more: codes 4 and 5 have one
            // bit with bases 5 and 7, and code 29 has thirteen bits.
            distanceExtra[code] = static_cast<uint8_t>(code < 4 ? 0 : code / 2 - 1);
            base = static_cast<uint16_t>(base + (1 << distanceExtra[code]));
        }
    }

    TSymbolOf Distance(int distance) const {
        // Symbols 2k and 2k+1 (k >= 1) cover the distances above 2^k.
        const unsigned offset = static_cast<unsigned>(distance - 1);
        // For distance 7: offset 6, whose top bit is bit 2, gives 2*2 = 4, plus the bit below it
        // (1), so symbol 5 with base 7 and extra value 0.
        const int code = offset < 4 ? static_cast<int>(offset)
                                    : 2 * (31 - __builtin_clz(offset)) + static_cast<int>((offset >> (30 - __builtin_clz(offset))) & 1);
        return {static_cast<uint16_t>(code), distanceExtra[code], static_cast<uint16_t>(distance - distanceBase[code])};
    }
};

// Built on first use and kept for the program's life.
const TDeflateTables& Tables() {
    static const TDeflateTables tables;
    return tables;
}

// The code lengths of both codes as one run-length coded sequence
// (symbols 16: repeat the previous 3..6 times, 17: 3..10 zeros, 18: 11..138 zeros).
struct TCodeLengthRun {
    uint8_t symbol;
    uint8_t extra;
};

// Eight lengths of 5 give 5, {16, 3} for six more, then 5; 150 zeros give {18, 127} and {18, 1};
// runs shorter than three stay plain lengths.
std::vector<TCodeLengthRun> RunLengthCoded(const std::vector<uint8_t>& lengths) {
    std::vector<TCodeLengthRun> runs;
    for (size_t i = 0; i < lengths.size();) {
        const uint8_t length = lengths[i];
        // A run may cross from the literal/length lengths into the distance lengths, since deflate
        // reads them as one sequence.
        size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == length) ++run;
        i += run;
        if (length == 0) {
            while (run >= 11) {
                const size_t take = std::min<size_t>(run, 138);
                runs.push_back({18, static_cast<uint8_t>(take - 11)});
                run -= take;
            }
            if (run >= 3) {
                runs.push_back({17, static_cast<uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            // Symbol 16 repeats the previous length, so the length itself goes out once before any
            // repeats.
            runs.push_back({length, 0});
            --run;
            while (run >= 3) {
                const size_t take = std::min<size_t>(run, 6);
                runs.push_back({16, static_cast<uint8_t>(take - 3)});
                run -= take;
            }
        }
        for (; run > 0; --run) runs.push_back({length, 0});
    }
    return runs;
}

void WriteHeader(const THuffmanCode& literals, const THuffmanCode& distances, bool last, TBitWriter& out) {
    // Trailing unused symbols are dropped, but at least 257 literal/length lengths and one
    // distance length stay, as the header's fields count from those numbers.
    int literalCount = kLiteralLengthSymbols;
    while (literalCount > 257 && literals.lengths[literalCount - 1] == 0) --literalCount;
    int distanceCount = kDistanceSymbols;
    while (distanceCount > 1 && distances.lengths[distanceCount - 1] == 0) --distanceCount;

    std::vector<uint8_t> lengths(literals.lengths.begin(), literals.lengths.begin() + literalCount);
    lengths.insert(lengths.end(), distances.lengths.begin(), distances.lengths.begin() + distanceCount);
    const std::vector<TCodeLengthRun> runs = RunLengthCoded(lengths);

    std::array<uint32_t, kCodeLengthSymbols> counts{};
    for (const TCodeLengthRun& run : runs) ++counts[run.symbol];
    // Seven bits is the most a 3-bit length field can state.
    const THuffmanCode lengthCode = BuildHuffmanCode(counts, 7);

    static constexpr uint8_t kOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                           11, 4, 12, 3, 13, 2, 14, 1, 15};
    // Lengths are stored in kOrder's sequence with trailing zeros dropped, keeping at least four.
    int orderCount = kCodeLengthSymbols;
    while (orderCount > 4 && lengthCode.lengths[kOrder[orderCount - 1]] == 0) --orderCount;

    out.Put(last ? 1 : 0, 1);
    out.Put(2, 2);  // dynamic Huffman codes
    out.Put(static_cast<uint32_t>(literalCount - 257), 5);
    out.Put(static_cast<uint32_t>(distanceCount - 1), 5);
    out.Put(static_cast<uint32_t>(orderCount - 4), 4);
    for (int i = 0; i < orderCount; ++i) out.Put(lengthCode.lengths[kOrder[i]], 3);
    static constexpr uint8_t kExtraBits[3] = {2, 3, 7};
    for (const TCodeLengthRun& run : runs) {
        out.Put(lengthCode.codes[run.symbol], lengthCode.lengths[run.symbol]);
        // The run's count beyond its minimum follows its code in 2, 3 or 7 bits for symbols 16, 17
        // and 18.
        if (run.symbol >= 16) out.Put(run.extra, kExtraBits[run.symbol - 16]);
    }
}

} // namespace

namespace {

// Each symbol's count in `tokens[first, end)`, `times` times over.
void CountSymbols(const TDeflateToken* first, const TDeflateToken* end, uint32_t times,
                  std::array<uint32_t, kLiteralLengthSymbols>& literalCounts,
                  std::array<uint32_t, kDistanceSymbols>& distanceCounts) {
    const TDeflateTables& tables = Tables();
    for (const TDeflateToken* token = first; token != end; ++token) {
        if (token->distance == kRepeatGroup) {
            // A group counts the tokens before it `repeat` more times; those tokens were already
            // counted once as the loop passed them, and nested groups multiply.
            CountSymbols(token - token->literalOrLength, token, token->repeat * times, literalCounts, distanceCounts);
        } else if (token->distance == 0) {
            literalCounts[token->literalOrLength] += token->repeat * times;
        } else {
            literalCounts[tables.length[token->literalOrLength].symbol] += token->repeat * times;
            distanceCounts[tables.Distance(token->distance).symbol] += token->repeat * times;
        }
    }
}

class TTokenWriter {
public:
    TTokenWriter(const THuffmanCode& literals, const THuffmanCode& distances)
        : FLiterals(literals), FDistances(distances) {}

    void Write(const TDeflateToken* first, const TDeflateToken* end, TBitWriter& out) {
        for (const TDeflateToken* token = first; token != end; ++token) {
            if (token->distance == kRepeatGroup) {
                WriteAgain(token - token->literalOrLength, token, token->repeat, out);
            } else if (token->distance == 0) {
                for (uint32_t i = 0; i < token->repeat; ++i)
                    out.Put(FLiterals.codes[token->literalOrLength], FLiterals.lengths[token->literalOrLength]);
            } else {
                WriteCopy(*token, out);
            }
        }
    }

private:
    void WriteCopy(const TDeflateToken& token, TBitWriter& out) {
        const TDeflateTables& tables = Tables();
        // Each code goes out together with its extra bits (at most 15 + 5
        // for the length, 15 + 13 for the distance).
        const TSymbolOf length = tables.length[token.literalOrLength];
        const int lengthBits = FLiterals.lengths[length.symbol];
        // Extra bits sit just above the Huffman code in one value, as deflate writes them right
        // after it; length plus distance reach at most 48 bits, within PutRepeated's 64.
        const uint32_t lengthCode = FLiterals.codes[length.symbol] | uint32_t{length.extraValue} << lengthBits;
        const int lengthCount = lengthBits + length.extraBits;
        const TSymbolOf distance = tables.Distance(token.distance);
        const int distanceBits = FDistances.lengths[distance.symbol];
        const uint32_t distanceCode =
            FDistances.codes[distance.symbol] | uint32_t{distance.extraValue} << distanceBits;
        const int distanceCount = distanceBits + distance.extraBits;
        if (token.repeat == 1) {
            out.Put(lengthCode, lengthCount);
            out.Put(distanceCode, distanceCount);
        } else {
            // A token repeated many times costs one PutRepeated call instead of a Put pair per
            // copy.
            out.PutRepeated(lengthCode | uint64_t{distanceCode} << lengthCount, lengthCount + distanceCount,
                            token.repeat);
        }
    }

    // The tokens' bits once, then copied.
    void WriteAgain(const TDeflateToken* first, const TDeflateToken* end, uint32_t times, TBitWriter& out) {
        // A scratch writer starts at bit 0, so the group's bits can be copied at whatever bit
        // position `out` is at.
        TBitWriter group;
        Write(first, end, group);
        std::vector<uint64_t> words;
        const size_t count = group.CopyBitsTo(words);
        out.PutCopies(words.data(), count, times);
    }

    const THuffmanCode& FLiterals;
    const THuffmanCode& FDistances;
};

} // namespace

void WriteDynamicBlock(const TDeflateTokens& tokens, bool last, TBitWriter& out) {
    const TDeflateToken* first = tokens.tokens().data();
    const TDeflateToken* end = first + tokens.tokens().size();
    std::array<uint32_t, kLiteralLengthSymbols> literalCounts{};
    std::array<uint32_t, kDistanceSymbols> distanceCounts{};
    CountSymbols(first, end, 1, literalCounts, distanceCounts);
    // End of block is counted once so that it always gets a code.
    literalCounts[kEndOfBlock] = 1;
    // Fifteen bits is deflate's longest code for both alphabets.
    const THuffmanCode literals = BuildHuffmanCode(literalCounts, 15);
    const THuffmanCode distances = BuildHuffmanCode(distanceCounts, 15);
    WriteHeader(literals, distances, last, out);
    TTokenWriter(literals, distances).Write(first, end, out);
    out.Put(literals.codes[kEndOfBlock], literals.lengths[kEndOfBlock]);
}

void WriteEmptyLastBlock(TBitWriter& out) {
    out.Put(1, 1);  // last
    out.Put(1, 2);  // fixed Huffman codes
    out.Put(0, 7);  // end of block: symbol 256 has the seven-bit code 0
}

} // namespace plenquor
