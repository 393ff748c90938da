/*
 * ScrambleText and UnscrambleText share one state sequence: both start at kSeed and feed NextState
 * the scrambled byte, so unscrambling rebuilds every state from its input alone.
 */
#include "web/url_scramble.h"

#include "core/text.h"
#include "core/utf.h"

#include <cstdint>

namespace plenquor {
namespace {

// The running state: each step mixes in the scrambled byte, so a change in
// one byte changes every byte after it.
constexpr std::uint16_t kSeed = 0x5A3C;
constexpr std::uint16_t kMultiplier = 0x6F4D;
constexpr std::uint16_t kAddend = 0x1C71;

std::uint16_t NextState(std::uint16_t state, std::uint8_t scrambled) {
    // The arithmetic is done in int and then wraps modulo 65536 through the cast.
    return static_cast<std::uint16_t>((state + scrambled) * kMultiplier + kAddend);
}

} // namespace

std::u16string ScrambleText(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    std::uint16_t state = kSeed;
    for (const char byte : ToUtf8(text)) {
        // From the seed, state >> 8 is 0x5A, so a first byte 0x68 becomes 0x32 and is written as
        // "32".
        const auto scrambled = static_cast<std::uint8_t>(static_cast<std::uint8_t>(byte) ^ (state >> 8));
        out += kHex[scrambled >> 4];
        out += kHex[scrambled & 0x0F];
        state = NextState(state, scrambled);
    }
    return out;
}

std::u16string UnscrambleText(std::u16string_view scrambled) {
    // Each byte needs two digits, so an odd length fails here.
    if (scrambled.size() % 2 != 0) return {};
    std::string bytes;
    std::uint16_t state = kSeed;
    for (size_t i = 0; i < scrambled.size(); i += 2) {
        const int high = HexDigitValue(scrambled[i]);
        const int low = HexDigitValue(scrambled[i + 1]);
        if (high < 0 || low < 0) return {};
        const auto byte = static_cast<std::uint8_t>(high * 16 + low);
        bytes += static_cast<char>(byte ^ (state >> 8));
        // This advances with the byte as read, not the decoded one, which matches ScrambleText.
        state = NextState(state, byte);
    }
    return FromUtf8(bytes);
}

} // namespace plenquor
