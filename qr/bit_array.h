#pragma once
// A growable string of bits, least significant bit first within each 32-bit
// storage word. Mode indicators, counts, data, padding, interleaved
// codewords, format and version information are all assembled in one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plenquor {

class TBitArray {
public:
    TBitArray();

    int GetSize() const { return Size; }
    // Number of bytes needed to hold the bits: (Size + 7) div 8.
    int GetSizeInBytes() const { return (Size + 7) / 8; }

    // Bit I of the string; I must be below GetSize().
    bool Get(int I) const { return (Bits[I >> 5] >> (I & 31)) & 1u; }

    void AppendBit(bool Bit);
    // Appends the NumBits (0..32) lowest bits of Value, most significant first.
    void AppendBits(uint32_t Value, int NumBits);
    void AppendBitArray(const TBitArray& NewBitArray);

    // Writes NumBytes bytes into Source[Offset...]; byte k is made of bits
    // BitOffset + 8k .. BitOffset + 8k + 7, the first the most significant.
    // Source must already be long enough.
    void ToBytes(int BitOffset, uint8_t* Source, int Offset, int NumBytes) const;

    // Word-wise exclusive or with Other when both use the same number of
    // storage words; otherwise nothing happens.
    void XorOperation(const TBitArray& Other);

private:
    void EnsureCapacity(int NewSize);
    // Appends the NumBits (1..32) lowest bits of Value, least significant
    // first; the bits above them must be zero.
    void AppendLowestFirst(uint32_t Value, int NumBits);

    std::vector<uint32_t> Bits;
    int Size = 0;
};

} // namespace plenquor
