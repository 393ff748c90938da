#pragma once
// Bits into bytes, least significant bit first, as deflate packs them.
#include <cstdint>
#include <cstring>
#include <vector>

namespace plenquor {

class TBitWriter {
public:
    // Appends the low `count` bits of `value`; count is at most 32.
    void Put(uint32_t value, int count) {
        FBits |= static_cast<uint64_t>(value) << FCount;
        FCount += count;
        if (FCount >= 32) {
            const size_t end = FBytes.size();
            FBytes.resize(end + 4);
            const uint32_t low = static_cast<uint32_t>(FBits);
            const uint8_t word[4] = {static_cast<uint8_t>(low), static_cast<uint8_t>(low >> 8),
                                     static_cast<uint8_t>(low >> 16), static_cast<uint8_t>(low >> 24)};
            std::memcpy(FBytes.data() + end, word, 4);
            FBits >>= 32;
            FCount -= 32;
        }
    }

    // The same as `times` calls of Put(pattern, count), for a pattern of at
    // most 64 bits.
    void PutRepeated(uint64_t pattern, int count, uint64_t times) {
        PutCopies(&pattern, static_cast<size_t>(count), times);
    }

    // `times` copies of the bit string of `count` bits held in `words`, the
    // first bit lowest, written 64 bits at a time; bits above `count` in the
    // last word must be zero.
    void PutCopies(const uint64_t* words, size_t count, uint64_t times) {
        if (times == 0 || count == 0) return;
        const size_t end = FBytes.size();
        FBytes.resize(end + (static_cast<size_t>(times) * count + 7) / 8 + 8);
        uint8_t* out = FBytes.data() + end;
        uint64_t bits = FBits;
        int held = FCount;
        for (uint64_t i = 0; i < times; ++i) {
            for (size_t left = count, w = 0; left > 0; ++w) {
                const int n = left >= 64 ? 64 : static_cast<int>(left);
                left -= static_cast<size_t>(n);
                const uint64_t word = words[w];
                bits |= word << held;
                held += n;
                if (held >= 64) {
                    StoreLittleEndian(out, bits, 8);
                    out += 8;
                    held -= 64;
                    // The word's bits that did not fit.
                    bits = held == 0 ? 0 : word >> (n - held);
                }
            }
        }
        // As Put leaves it: whole 32-bit words out, fewer than 32 bits held.
        if (held >= 32) {
            StoreLittleEndian(out, bits, 4);
            out += 4;
            bits >>= 32;
            held -= 32;
        }
        FBytes.resize(static_cast<size_t>(out - FBytes.data()));
        FBits = bits;
        FCount = held;
    }

    // Every bit written so far into `words`, the first bit lowest; returns
    // how many bits there are.
    size_t CopyBitsTo(std::vector<uint64_t>& words) const {
        const size_t count = FBytes.size() * 8 + static_cast<size_t>(FCount);
        words.assign((count + 63) / 64 + 1, 0);
        for (size_t i = 0; i < FBytes.size(); ++i) words[i / 8] |= uint64_t{FBytes[i]} << (8 * (i % 8));
        const size_t at = FBytes.size() * 8;
        if (FCount != 0) {
            words[at / 64] |= FBits << (at % 64);
            if (at % 64 != 0) words[at / 64 + 1] |= FBits >> (64 - at % 64);
        }
        words.resize((count + 63) / 64);
        return count;
    }

    // Pads with zero bits to the next byte boundary and moves whole bytes out.
    void AlignToByte() {
        while (FCount > 0) {
            FBytes.push_back(static_cast<uint8_t>(FBits));
            FBits >>= 8;
            FCount = FCount > 8 ? FCount - 8 : 0;
        }
        FBits = 0;
    }

    void PutByte(uint8_t byte) {
        AlignToByte();
        FBytes.push_back(byte);
    }

    // Empties the writer for a new stream, keeping its memory.
    void Clear() {
        FBytes.clear();
        FBits = 0;
        FCount = 0;
    }

    // The whole bytes written so far; bits of a byte not yet full stay behind.
    std::vector<uint8_t>& bytes() { return FBytes; }

private:
    static void StoreLittleEndian(uint8_t* out, uint64_t value, int bytes) {
        uint8_t word[8];
        for (int i = 0; i < 8; ++i) word[i] = static_cast<uint8_t>(value >> (8 * i));
        std::memcpy(out, word, static_cast<size_t>(bytes));
    }

    std::vector<uint8_t> FBytes;
    uint64_t FBits = 0;
    int FCount = 0;
};

} // namespace plenquor
