#include "render/run_matcher.h"

#include <algorithm>
#include <cstring>

namespace plenquor {
namespace {

constexpr int kKeyBits = 15;
// Searching stops after this many earlier runs of the same key, or at a
// copy this long.
constexpr int kMaxCandidates = 4;
constexpr uint32_t kGoodEnough = kDeflateMaxMatch;
// A copy shorter than this costs more than coding its runs.
constexpr uint32_t kShortestCopy = 4;

// The end of the run of bytes equal to bytes[from], at most `count`.
size_t RunEnd(const uint8_t* bytes, size_t from, size_t count) {
    const uint64_t pattern = uint64_t{bytes[from]} * 0x0101010101010101ull;
    size_t at = from + 1;
    while (at + 8 <= count) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        const uint64_t differing = word ^ pattern;
        if (differing != 0) return at + static_cast<size_t>(__builtin_ctzll(differing)) / 8;
        at += 8;
    }
    while (at < count && bytes[at] == bytes[from]) ++at;
    return at;
}

} // namespace

TRunMatcher::TRunMatcher()
    : FValue(kRing), FLength(kRing), FEnd(kRing), FHead(size_t{1} << kKeyBits), FOlder(kRing) {}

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
    const uint32_t first = FRunCount;
    for (size_t at = 0; at < count;) {
        const size_t end = RunEnd(bytes, at, count);
        AppendRun(bytes[at], static_cast<uint32_t>(end - at));
        at = end;
    }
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
