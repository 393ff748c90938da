/*
 * Finds LZ77 copies for deflate over a sliding buffer: Append hands out room for new bytes, then
 * Search turns them into literal and match tokens, or Keep only remembers them, and Skip moves the
 * stream past bytes that are not held. Positions are absolute stream offsets; At maps them into
 * FBuffer by subtracting FBase, and FValidFrom bounds how far back a copy may start. Hash chains
 * in FHead and FPrevious link each position to the previous one with the same four-byte hash.
 */
#include "render/lz77_window.h"

#include <algorithm>
#include <cstring>

namespace plenquor {
namespace {

constexpr int kHashBits = 15;
constexpr uint32_t kPreviousMask = kDeflateWindow - 1;
// Searching stops at a copy this long, and after this many candidates.
constexpr int kGoodEnough = 128;
constexpr int kMaxCandidates = 16;
// Bytes past the data that the eight-byte comparisons may read.
constexpr size_t kSlack = 8;

uint32_t Load32(const uint8_t* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// Multiplies the next four bytes and keeps the top kHashBits bits, an index into FHead's 2^15
// entries.
uint32_t HashOf(const uint8_t* bytes) { return (Load32(bytes) * 0x9E3779B1u) >> (32 - kHashBits); }

// How many bytes from `a` and `b` agree, at most `limit`.
int CommonLength(const uint8_t* a, const uint8_t* b, int limit) {
    int length = 0;
    while (length + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        // On a little-endian machine the lowest set bit of x ^ y lies in the first byte that
        // differs: a lowest bit of 19 means 19 / 8 = 2 more bytes agree.
        if (x != y) return length + __builtin_ctzll(x ^ y) / 8;
        length += 8;
    }
    while (length < limit && a[length] == b[length]) ++length;
    return length;
}

} // namespace

TLz77Window::TLz77Window()
    : FBuffer(kDeflateWindow + kMaxAppend + kSlack), FHead(size_t{1} << kHashBits), FPrevious(kDeflateWindow) {}

void TLz77Window::MakeRoom(size_t count) {
    // Once the new bytes would overflow the buffer, only the last kDeflateWindow bytes are kept,
    // moved to the front; raising FBase by the dropped count keeps absolute positions pointing at
    // the same bytes.
    if (FSize + count <= kDeflateWindow + kMaxAppend) return;
    // Only the last 32 KB can still be copied from.
    const size_t keep = std::min<size_t>(FSize, kDeflateWindow);
    std::memmove(FBuffer.data(), FBuffer.data() + (FSize - keep), keep);
    FBase += FSize - keep;
    FSize = keep;
    FValidFrom = std::max(FValidFrom, FBase);
}

uint8_t* TLz77Window::Append(size_t count) {
    MakeRoom(count);
    uint8_t* room = FBuffer.data() + FSize;
    FSize += count;
    FPending = count;
    return room;
}

void TLz77Window::Keep() { FPending = 0; }

void TLz77Window::Skip(uint64_t count) {
    FBase += FSize + count;
    FSize = 0;
    FValidFrom = FBase;
    FPending = 0;
}

void TLz77Window::Insert(uint64_t position) {
    const uint32_t hash = HashOf(At(position));
    FPrevious[position & kPreviousMask] = FHead[hash];
    FHead[hash] = static_cast<uint32_t>(position);
}

void TLz77Window::Search(TDeflateTokens& tokens) {
    const uint64_t end = FBase + FSize;
    uint64_t position = end - FPending;
    FPending = 0;
    while (position < end) {
        const uint8_t* here = At(position);
        const int limit = static_cast<int>(std::min<uint64_t>(end - position, kDeflateMaxMatch));
        int bestLength = 0;
        uint64_t bestDistance = 0;
        // A run of one byte value, the commonest copy in a picture.
        if (position > FValidFrom && limit >= kDeflateMinMatch && here[-1] == here[0]) {
            bestLength = CommonLength(here - 1, here, limit);
            bestDistance = 1;
        }
        if (limit >= 4 && bestLength < kGoodEnough) {
            uint64_t candidate = FHead[HashOf(here)];
            for (int tries = kMaxCandidates; tries > 0 && bestLength < limit; --tries) {
                // FHead and FPrevious are never cleared, so an entry may name bytes no longer
                // held; the chain ends at one older than FValidFrom, not before this position, or
                // farther back than the window.
                if (candidate < FValidFrom || candidate >= position || position - candidate > kDeflateWindow) break;
                const uint8_t* there = At(candidate);
                if (there[bestLength] == here[bestLength]) {
                    const int length = CommonLength(there, here, limit);
                    if (length > bestLength) {
                        bestLength = length;
                        bestDistance = position - candidate;
                        if (length >= kGoodEnough) break;
                    }
                }
                const uint64_t older = FPrevious[candidate & kPreviousMask];
                // FPrevious slots are reused every 32 KB, so a link that does not lead further
                // back belongs to a newer position and ends the chain.
                if (older >= candidate) break;
                candidate = older;
            }
        }
        // Three bytes far back cost more as a copy than as literals.
        const bool worthCopying = bestLength >= 4 || (bestLength == 3 && bestDistance <= 256);
        const int step = worthCopying ? bestLength : 1;
        if (worthCopying) {
            tokens.Match(bestLength, static_cast<int>(bestDistance));
        } else {
            tokens.Literal(here[0]);
        }
        // Inserts every position the token covers, except the last three bytes of the data, whose
        // four-byte hash would read past its end.
        const uint64_t insertEnd = std::min(position + step, end >= 3 ? end - 3 : 0);
        for (uint64_t p = position; p < insertEnd; ++p) Insert(p);
        position += step;
    }
}

} // namespace plenquor
