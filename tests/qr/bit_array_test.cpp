/*
 * Tests TBitArray, the growing bit sequence the encoder writes into, and TByteMatrix, the grid of
 * module values. Results are read back through BitString, which lists bits from index 0, so a
 * value appended with AppendBits shows its most significant bit first. Word-wise appends, joins
 * and byte reads are checked against bit-by-bit appends, starting from many positions so that they
 * cross storage word ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qr/bit_array.h"
#include "qr/byte_matrix.h"
#include "tests/qr/bit_string.h"

namespace plenquor {
namespace {

using testing::BitString;

// 0x5412 is 0101010000010010 in 16 bits; asking for 15 drops the top zero, leaving
// 101010000010010.
TEST(BitArray, AppendBitsWritesMostSignificantFirst) {
    TBitArray bits;
    bits.AppendBits(0x5412, 15);
    EXPECT_EQ(bits.GetSize(), 15);
    EXPECT_EQ(BitString(bits), "101010000010010");

    // A width wider than the value keeps its leading zeros: 5 in 4 bits is 0101.
    TBitArray five;
    five.AppendBits(5, 4);
    EXPECT_EQ(BitString(five), "0101");
}

// Three full 32-bit appends fill bits 0 to 95, so bit 95 is the last one, and the two single bits
// land at 96 and 97, past the end of that run.
TEST(BitArray, GrowsAcrossStorageWords) {
    TBitArray bits;
    for (int i = 0; i < 3; ++i) bits.AppendBits(0xFFFFFFFFu, 32);
    bits.AppendBit(false);
    bits.AppendBit(true);
    EXPECT_EQ(bits.GetSize(), 98);
    EXPECT_TRUE(bits.Get(95));
    EXPECT_FALSE(bits.Get(96));
    EXPECT_TRUE(bits.Get(97));
}

// The byte size is the bit count rounded up to whole bytes: 9 bits need 2 bytes, and an empty
// array needs none.
TEST(BitArray, SizeInBytesRoundsUp) {
    const struct { int bits; int bytes; } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        TBitArray bits;
        for (int i = 0; i < c.bits; ++i) bits.AppendBit(true);
        EXPECT_EQ(bits.GetSizeInBytes(), c.bytes);
    }
}

// Reading from bit 4 of 0000111100001111 gives 11110000, which is 0xF0. It is written only at
// index 1; the 0xAA guards on both sides must stay untouched.
TEST(BitArray, ToBytesStartsAtAnyBitOffset) {
    TBitArray bits;
    bits.AppendBits(0x0F0F, 16);
    uint8_t out[3] = {0xAA, 0, 0xAA};
    bits.ToBytes(4, out, 1, 1);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out[1], 0xF0);
    EXPECT_EQ(out[2], 0xAA);
}

TEST(BitArray, AppendBitArrayKeepsOrder) {
    TBitArray a;
    a.AppendBits(0b101, 3);
    TBitArray b;
    b.AppendBits(0b0011, 4);
    a.AppendBitArray(b);
    EXPECT_EQ(BitString(a), "1010011");
}

// Word-wise appends and reads against one bit at a time, from every
// position inside a storage word and across its end.
TEST(BitArray, WordWiseAppendsMatchBitByBit) {
    // Zero, a lone top bit, all ones and mixed patterns; start runs to 69 so the prefix ends at
    // every position inside and across the first words.
    const uint32_t values[] = {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0xDEADBEEFu, 0x12345678u, 0xA5A5A5A5u};
    for (int start = 0; start < 70; ++start)
        for (int width = 0; width <= 32; ++width)
            for (const uint32_t value : values) {
                SCOPED_TRACE(::testing::Message() << start << " bits, then " << width << " of " << value);
                TBitArray fast;
                TBitArray slow;
                for (int i = 0; i < start; ++i) {
                    fast.AppendBit(i % 3 == 0);
                    slow.AppendBit(i % 3 == 0);
                }
                fast.AppendBits(value, width);
                // Reference path: the same width bits, highest first, one call each.
                for (int i = width - 1; i >= 0; --i) slow.AppendBit((value >> i) & 1u);
                ASSERT_EQ(BitString(fast), BitString(slow));

                TBitArray joined;
                // Three bits in front put slow at an offset that is not a word start, so the join
                // has to shift every word.
                joined.AppendBits(0b101, 3);
                joined.AppendBitArray(slow);
                ASSERT_EQ(BitString(joined), "101" + BitString(slow));

                // Bytes from any bit offset, the last reaching past the end.
                const int bytes = (slow.GetSize() + 7) / 8;
                // Only whole bytes that fit after offset are read, so the count is (size - offset)
                // / 8, and nothing is read when fewer than 8 bits remain.
                for (int offset = 0; offset < 8 && offset < slow.GetSize(); ++offset) {
                    std::vector<uint8_t> got(bytes, 0x5A);
                    slow.ToBytes(offset, got.data(), 0, (slow.GetSize() - offset) / 8);
                    for (int k = 0; k < (slow.GetSize() - offset) / 8; ++k) {
                        unsigned expected = 0;
                        // Expected byte built from Get, first bit most significant, matching the
                        // order AppendBits writes in.
                        for (int j = 0; j < 8; ++j) expected = expected << 1 | (slow.Get(offset + 8 * k + j) ? 1u : 0u);
                        ASSERT_EQ(got[k], expected) << "offset " << offset << ", byte " << k;
                    }
                }
            }
}

// 15-bit XOR: the last three bits 111 and 101 give 010. An array that needs more storage is
// refused, so the second XOR leaves format unchanged.
TEST(BitArray, XorOnlyBetweenArraysOfEqualStorage) {
    TBitArray format;
    format.AppendBits(0b110011000101111, 15);
    TBitArray mask;
    mask.AppendBits(0b000000000000101, 15);
    format.XorOperation(mask);
    EXPECT_EQ(BitString(format), "110011000101010");

    TBitArray longer;
    longer.AppendBits(0xFFFFFFFFu, 32);
    longer.AppendBits(0xFF, 8);
    format.XorOperation(longer);
    EXPECT_EQ(BitString(format), "110011000101010");
}

TEST(ByteMatrix, UnsetMarkerAndCoordinateOrder) {
    // Width 3, height 2; a new matrix reads 0 everywhere.
    TByteMatrix m(3, 2);
    EXPECT_EQ(m.Get(2, 1), 0);
    // Get returns the byte as signed, so the 255 fill reads back as -1, the same as SetInteger
    // with -1.
    m.Clear(255);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(m.Get(x, y), -1);
    m.SetInteger(0, 0, -1);
    EXPECT_EQ(m.Get(0, 0), -1);
    m.SetBoolean(2, 1, true);
    EXPECT_EQ(m.Get(2, 1), 1);
    // GetArray is indexed by row first, so cell (x 2, y 1) is [1][2].
    EXPECT_EQ(m.GetArray()[1][2], 1);  // [row][column]
    m.SetBoolean(1, 0, false);
    EXPECT_EQ(m.GetArray()[0][1], 0);
}

} // namespace
} // namespace plenquor
