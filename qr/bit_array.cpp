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

namespace {

// The low 32 bits in reverse order.
uint32_t Reversed(uint32_t v) {
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    return __builtin_bswap32(v);
}

} // namespace

void TBitArray::AppendLowestFirst(uint32_t Value, int NumBits) {
    EnsureCapacity(Size + NumBits);
    // Up to 32 bits land in at most two storage words.
    const uint64_t shifted = static_cast<uint64_t>(Value) << (Size & 31);
    const size_t word = static_cast<size_t>(Size) >> 5;
    Bits[word] |= static_cast<uint32_t>(shifted);
    if ((Size & 31) + NumBits > 32) Bits[word + 1] |= static_cast<uint32_t>(shifted >> 32);
    Size += NumBits;
}

void TBitArray::AppendBits(uint32_t Value, int NumBits) {
    if (NumBits <= 0) return;
    if (NumBits > 32) NumBits = 32;
    // Most significant first: the wanted bits reversed into the low end.
    AppendLowestFirst(Reversed(Value) >> (32 - NumBits), NumBits);
}

void TBitArray::AppendBitArray(const TBitArray& NewBitArray) {
    const int n = NewBitArray.Size;
    EnsureCapacity(Size + n);
    for (int done = 0; done < n; done += 32) {
        const int take = n - done < 32 ? n - done : 32;
        uint32_t word = NewBitArray.Bits[static_cast<size_t>(done) >> 5];
        if (take < 32) word &= (1u << take) - 1;
        AppendLowestFirst(word, take);
    }
}

void TBitArray::ToBytes(int BitOffset, uint8_t* Source, int Offset, int NumBytes) const {
    for (int k = 0; k < NumBytes; ++k) {
        // Eight bits from any offset, lowest first, read from one or two words.
        const int at = BitOffset + 8 * k;
        const size_t word = static_cast<size_t>(at) >> 5;
        uint64_t pair = Bits[word];
        if (word + 1 < Bits.size()) pair |= static_cast<uint64_t>(Bits[word + 1]) << 32;
        const uint32_t lowestFirst = static_cast<uint32_t>(pair >> (at & 31)) & 0xFFu;
        Source[Offset + k] = static_cast<uint8_t>(Reversed(lowestFirst) >> 24);
    }
}

void TBitArray::XorOperation(const TBitArray& Other) {
    if (Bits.size() != Other.Bits.size()) return;
    for (size_t i = 0; i < Bits.size(); ++i) Bits[i] ^= Other.Bits[i];
}

} // namespace plenquor
