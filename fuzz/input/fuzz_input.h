#pragma once
// Turns fuzzer bytes into the lines a reader sees: the first byte picks the
// encoding choice (-1 to 6, so every decoder and the automatic mode are
// reached), the rest is the file content.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/lines.h"
#include "core/text_decoder.h"

namespace plenquor {

inline std::optional<std::vector<std::u16string>> FuzzLines(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    const auto encoding = static_cast<TTextEncoding>(static_cast<int>(data[0] % 8) - 1);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        return SplitLines(DecodeText(bytes, encoding, "fuzz input"));
    } catch (const DecodingError&) {
        return std::nullopt;  // invalid strict UTF-8: the one expected refusal
    }
}

} // namespace plenquor
