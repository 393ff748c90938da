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
    std::vector<uint8_t> FBytes;
    uint64_t FBits = 0;
    int FCount = 0;
};

} // namespace plenquor
