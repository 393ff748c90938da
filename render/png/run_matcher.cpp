#include "render/png/run_matcher.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plenquor {
namespace {

constexpr int kKeyBits = 15;
// Searching stops after this many earlier runs of the same key, or at a
// copy this long.
constexpr int kMaxCandidates = 4;
constexpr uint32_t kGoodEnough = kDeflateMaxMatch;
// A copy shorter than this costs more than coding its runs.
constexpr uint32_t kShortestCopy = 4;

// Bit k is set where bytes[k] differs from bytes[k - 1], for the n <= 64
// bytes from `bytes` on; bytes[-1] must be readable.
uint64_t ChangeMask(const uint8_t* bytes, size_t n) {
#if defined(__SSE2__)
    if (n == 64) {
        uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part - 1));
            const auto same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before)));
            mask |= uint64_t{~same & 0xFFFF} << (16 * part);
        }
        return mask;
    }
#endif
    uint64_t mask = 0;
    for (size_t k = 0; k < n; ++k) mask |= uint64_t{bytes[k] != bytes[k - 1]} << k;
    return mask;
}

} // namespace

TRunMatcher::TRunMatcher()
    : FValue(std::make_unique_for_overwrite<uint16_t[]>(kRing)),
      FLength(std::make_unique_for_overwrite<uint32_t[]>(kRing)),
      FEnd(std::make_unique_for_overwrite<uint32_t[]>(kRing)),
      FOlder(std::make_unique_for_overwrite<uint32_t[]>(kRing)),
      FHead(size_t{1} << kKeyBits) {}

void TRunMatcher::Restart() {
    // Run numbers (plus one) are kept in 32 bits; a stream has fewer runs
    // than bytes, and a picture's data stays below 2^31 bytes.
    if (FRunCount >= (1u << 31)) {
        std::fill(FHead.begin(), FHead.end(), 0);
        FRunCount = 0;
    }
    FFirstRun = FNextToInsert = FRunCount;
    FPosition = 0;
}

void TRunMatcher::AppendRun(uint16_t value, uint32_t length) {
    const uint32_t slot = Slot(FRunCount);
    FValue[slot] = value;
    FLength[slot] = length;
    FPosition += length;
    FEnd[slot] = static_cast<uint32_t>(FPosition);
    ++FRunCount;
}

// A run is found again by its value and the three runs after it; the
// length of the run itself is left out, as a copy may take only its end.
uint32_t TRunMatcher::KeyOf(uint32_t run) const {
    const uint32_t a = Slot(run), b = Slot(run + 1), c = Slot(run + 2), d = Slot(run + 3);
    const uint64_t key = uint64_t{FValue[a]} | uint64_t{FValue[b]} << 8 | uint64_t{FValue[c]} << 16 |
                         uint64_t{FValue[d]} << 24 | uint64_t{FLength[b] & 0xFFFF} << 32 |
                         uint64_t{FLength[c] & 0xFFFF} << 48;
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kKeyBits));
}

void TRunMatcher::InsertUpTo(uint32_t run) {
    for (; FNextToInsert < run && FNextToInsert + 3 < FRunCount; ++FNextToInsert) {
        const uint32_t key = KeyOf(FNextToInsert);
        FOlder[Slot(FNextToInsert)] = FHead[key];
        FHead[key] = FNextToInsert + 1;
    }
}

TRunMatcher::TMatch TRunMatcher::FindMatch(uint32_t run, uint32_t remaining) const {
    TMatch best;
    if (run + 3 >= FRunCount) return best;
    const uint32_t here = Slot(run);
    const uint16_t value = FValue[here];
    const uint32_t oldestKept = FRunCount > kRing ? FRunCount - kRing : 0;
    const uint32_t oldestUsable = std::max(FFirstRun, oldestKept);
    uint32_t candidatePlusOne = FHead[KeyOf(run)];
    for (int tries = kMaxCandidates; tries > 0 && candidatePlusOne != 0; --tries) {
        const uint32_t candidate = candidatePlusOne - 1;
        if (candidate < oldestUsable || candidate >= run) break;
        const uint32_t there = Slot(candidate);
        const uint32_t distance = FEnd[here] - FEnd[there];
        if (distance > kDeflateWindow) break;
        if (FValue[there] == value) {
            // The copy takes the end of the current run, then every run
            // after it that agrees, then what agrees of the first that does not.
            const uint32_t common = std::min(FLength[there], remaining);
            uint32_t length = common;
            for (uint32_t k = 1; run + k < FRunCount; ++k) {
                const uint32_t ours = Slot(run + k), theirs = Slot(candidate + k);
                if (FValue[theirs] != FValue[ours]) break;
                if (FLength[theirs] != FLength[ours]) {
                    length += std::min(FLength[theirs], FLength[ours]);
                    break;
                }
                length += FLength[ours];
            }
            if (length > best.length) {
                best = {remaining - common, length, distance};
                if (length >= kGoodEnough) break;
            }
        }
        const uint32_t olderPlusOne = FOlder[there];
        if (olderPlusOne == 0 || olderPlusOne - 1 >= candidate) break;
        candidatePlusOne = olderPlusOne;
    }
    return best;
}

void TRunMatcher::Code(const uint8_t* bytes, size_t count, TDeflateTokens& tokens) {
    // Into runs, 64 bytes at a time: where one run ends is a bit of a mask,
    // not a branch the processor has to guess.
    const uint32_t first = FRunCount;
    size_t runStart = 0;
    for (size_t block = 1; block < count; block += 64) {
        for (uint64_t changes = ChangeMask(bytes + block, std::min<size_t>(64, count - block)); changes != 0;
             changes &= changes - 1) {
            const size_t at = block + static_cast<size_t>(__builtin_ctzll(changes));
            AppendRun(bytes[runStart], static_cast<uint32_t>(at - runStart));
            runStart = at;
        }
    }
    if (count != 0) AppendRun(bytes[runStart], static_cast<uint32_t>(count - runStart));
    uint32_t run = first;
    uint32_t used = 0;  // bytes of `run` already coded
    while (run < FRunCount) {
        InsertUpTo(run);
        const uint32_t slot = Slot(run);
        const uint8_t value = static_cast<uint8_t>(FValue[slot]);
        const uint32_t remaining = FLength[slot] - used;
        const TMatch match = FindMatch(run, remaining);
        if (match.length < kShortestCopy) {
            tokens.Run(value, remaining, used > 0);
            ++run;
            used = 0;
            continue;
        }
        if (match.prefix != 0) tokens.Run(value, match.prefix, used > 0);
        tokens.Copy(match.length, static_cast<int>(match.distance));
        used += match.prefix;
        for (uint32_t left = match.length; left > 0;) {
            const uint32_t inRun = FLength[Slot(run)] - used;
            if (left < inRun) {
                used += left;
                break;
            }
            left -= inRun;
            ++run;
            used = 0;
        }
    }
    InsertUpTo(FRunCount);
}

void TRunMatcher::Skip(uint64_t count) {
    InsertUpTo(FRunCount);
    AppendRun(kGap, static_cast<uint32_t>(count));
    FNextToInsert = FRunCount;
}

} // namespace plenquor
