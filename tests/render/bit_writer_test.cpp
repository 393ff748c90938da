#include "render/png/bit_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace plenquor {
namespace {

// The bytes of a writer once padded to a whole byte.
std::vector<uint8_t> Finished(TBitWriter writer) {
    writer.AlignToByte();
    return writer.bytes();
}

// Copies written 64 bits at a time against the same bits put one piece at
// a time: from every bit position, for patterns of 1 to 200 bits.
TEST(BitWriter, CopiesEqualTheBitsPutOneByOne) {
    std::mt19937_64 random(20261214);
    for (int before = 0; before < 70; before += 3)
        for (const size_t length : {1u, 7u, 31u, 32u, 33u, 43u, 48u, 63u, 64u, 65u, 128u, 200u})
            for (const uint64_t times : {0u, 1u, 2u, 3u, 17u}) {
                SCOPED_TRACE(::testing::Message() << before << " bits, then " << times << " x " << length);
                std::vector<uint64_t> words((length + 63) / 64);
                for (uint64_t& word : words) word = random();
                if (length % 64 != 0) words.back() &= (uint64_t{1} << (length % 64)) - 1;

                TBitWriter fast, slow;
                for (int i = 0; i < before; ++i) {
                    fast.Put(i % 3 == 0, 1);
                    slow.Put(i % 3 == 0, 1);
                }
                fast.PutCopies(words.data(), length, times);
                for (uint64_t t = 0; t < times; ++t)
                    for (size_t at = 0; at < length; at += 16) {
                        const int n = static_cast<int>(std::min<size_t>(16, length - at));
                        slow.Put(static_cast<uint32_t>(words[at / 64] >> (at % 64)) & ((1u << n) - 1), n);
                    }
                // The whole bytes handed on so far, then everything.
                ASSERT_EQ(fast.bytes(), slow.bytes());
                ASSERT_EQ(Finished(fast), Finished(slow));

                // And read back as words, the bits are those written.
                std::vector<uint64_t> back;
                const size_t count = slow.CopyBitsTo(back);
                ASSERT_EQ(count, before + length * times);
                TBitWriter again;
                again.PutCopies(back.data(), count, 1);
                ASSERT_EQ(Finished(again), Finished(slow));
            }
}

} // namespace
} // namespace plenquor
