#pragma once
// Turns fuzzer bytes into UTF-16 text. The first byte chooses how: an even
// byte (such as '0') reads the rest as UTF-8, so seed files stay readable;
// an odd byte (such as '1') reads it as raw UTF-16LE code units, so unpaired
// surrogates and any other unit reach the code under test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf.h"
#include "fuzz/fuzz_check.h"

namespace plenquor::fuzz {

inline std::u16string TextFromBytes(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) return FromUtf8(bytes);
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return text;
}

inline bool IsWellFormedUtf16(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsLowSurrogate(u)) return false;
        if (IsHighSurrogate(u)) {
            if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

} // namespace plenquor::fuzz
