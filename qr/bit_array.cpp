#include "qr/bit_array.h"

namespace plenquor {

TBitArray::TBitArray() : Bits(1, 0u) {}

void TBitArray::EnsureCapacity(int NewSize) {
    if (static_cast<int64_t>(Bits.size()) * 32 < NewSize) {
        // Grow geometrically; new words are zero, so appended 0 bits need no write.
        size_t words = (static_cast<size_t>(NewSize) + 31) / 32;
        if (words < Bits.size() * 2) words = Bits.size() * 2;
        Bits.resize(words, 0u);
    }
}

void TBitArray::AppendBit(bool Bit) {
    EnsureCapacity(Size + 1);
    if (Bit) Bits[Size >> 5] |= 1u << (Size & 31);
    ++Size;
}

void TBitArray::AppendBits(uint32_t Value, int NumBits) {
    if (NumBits <= 0) return;
    EnsureCapacity(Size + NumBits);
    for (int i = NumBits - 1; i >= 0; --i) {
        if ((Value >> i) & 1u) Bits[Size >> 5] |= 1u << (Size & 31);
        ++Size;
    }
}

void TBitArray::AppendBitArray(const TBitArray& NewBitArray) {
    const int n = NewBitArray.Size;
    EnsureCapacity(Size + n);
    for (int i = 0; i < n; ++i) {
        if (NewBitArray.Get(i)) Bits[Size >> 5] |= 1u << (Size & 31);
        ++Size;
    }
}

void TBitArray::ToBytes(int BitOffset, uint8_t* Source, int Offset, int NumBytes) const {
    for (int k = 0; k < NumBytes; ++k) {
        unsigned value = 0;
        for (int j = 0; j < 8; ++j) {
            value <<= 1;
            if (Get(BitOffset + 8 * k + j)) value |= 1u;
        }
        Source[Offset + k] = static_cast<uint8_t>(value);
    }
}

void TBitArray::XorOperation(const TBitArray& Other) {
    if (Bits.size() != Other.Bits.size()) return;
    for (size_t i = 0; i < Bits.size(); ++i) Bits[i] ^= Other.Bits[i];
}

} // namespace plenquor
