// Fuzzes the encoder end to end: a text, an encoding choice and an error
// correction level from the input, a module grid out.
// Input: byte 0 picks the encoding ('0' to '5' the six encodings; '6' and
// '7' the values 6 and -1, which lie outside them and are encoded as
// automatic), byte 1 the level ('L', 'M', 'Q', 'H'; any other byte modulo
// 4), and the rest is the text as fuzz_text.h reads it ('0' then UTF-8,
// '1' then UTF-16LE units).
// Properties: the only error is DataTooLongError, raised exactly when the
// payload exceeds what version 40 holds at that level; the grid is square
// with side 17 + 4v for v in 1..40; and for small symbols (and one in 16
// of the larger ones) zbar reads exactly one symbol holding exactly the
// bytes the encoding stands for, worked out here from the encoding rules
// (UTF-8 by ToUtf8, which has tests of its own).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/utf.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "qr/qr_symbol.h"
#include "tests/support/zbar_reader.h"

namespace {

using namespace plenquor;
using fuzz::Require;

enum Mode { kNumeric, kAlphanumeric, kByte };

// Characters (numeric, alphanumeric) or bytes (byte mode) that version 40
// holds, by level L, M, Q, H: the standard's capacity table.
constexpr size_t kCapacity[4][3] = {
    {7089, 4296, 2953},
    {5596, 3391, 2331},
    {3993, 2420, 1663},
    {3057, 1852, 1273},
};

constexpr std::string_view kAlphanumericSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAlphanumeric(char16_t c) {
    return c != 0 && c < 0x80 && kAlphanumericSet.find(static_cast<char>(c)) != std::string_view::npos;
}
bool IsLatin1(char16_t c) { return c <= 0xFF; }

struct Payload {
    Mode mode;
    std::string bytes;  // what a reader returns
    size_t count;       // what the capacity limits: characters, or bytes in byte mode
};

template <typename Keep>
std::string Kept(const std::u16string& text, Keep keep) {
    std::string out;
    for (char16_t c : text)
        if (keep(c)) out += static_cast<char>(c);
    return out;
}

Payload Expected(const std::u16string& text, int encoding) {
    auto make = [](Mode mode, std::string bytes) {
        const size_t count = bytes.size();
        return Payload{mode, std::move(bytes), count};
    };
    auto all = [&](bool (*test)(char16_t)) {
        if (text.empty()) return false;
        for (char16_t c : text)
            if (!test(c)) return false;
        return true;
    };
    switch (encoding) {
        case qrNumeric: return make(kNumeric, Kept(text, IsDigit));
        case qrAlphanumeric: return make(kAlphanumeric, Kept(text, IsAlphanumeric));
        case qrISO88591: return make(kByte, Kept(text, IsLatin1));
        case qrUTF8NoBOM: return make(kByte, "\xEF\xBB\xBF" + ToUtf8(text));
        case qrUTF8BOM: return make(kByte, ToUtf8(text));
        default: break;  // automatic, also for values outside the encodings
    }
    if (all(IsDigit)) return make(kNumeric, Kept(text, IsDigit));
    if (all(IsAlphanumeric)) return make(kAlphanumeric, Kept(text, IsAlphanumeric));
    if (all(IsLatin1)) return make(kByte, Kept(text, IsLatin1));
    return make(kByte, "\xEF\xBB\xBF" + ToUtf8(text));
}

TQRECLevel LevelFrom(uint8_t byte) {
    switch (byte) {
        case 'L': return TQRECLevel::L;
        case 'M': return TQRECLevel::M;
        case 'Q': return TQRECLevel::Q;
        case 'H': return TQRECLevel::H;
        default: return static_cast<TQRECLevel>(byte % 4);
    }
}

uint32_t Fnv1a(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static constexpr int kEncodings[8] = {0, 1, 2, 3, 4, 5, 6, -1};
    const int encoding = kEncodings[data[0] % 8];
    const TQRECLevel level = LevelFrom(data[1]);
    const std::u16string text = fuzz::TextFromBytes(data + 2, size - 2);
    const Payload expected = Expected(text, encoding);
    const bool fits = expected.count <= kCapacity[static_cast<int>(level)][expected.mode];

    T2DBooleanArray grid;
    try {
        grid = BuildModuleGrid(text, encoding, level);
    } catch (const DataTooLongError&) {
        Require(!fits);
        return 0;
    } catch (...) {
        Require(false);
    }
    Require(fits);
    const size_t side = grid.size();
    Require(side >= 21 && side <= 177 && (side - 17) % 4 == 0);
    for (const auto& column : grid) Require(column.size() == side);

    // zbar is the slow part: every symbol up to version 10, a sample above.
    if (side > 57 && Fnv1a(data, size) % 16 != 0) return 0;
    const auto decoded = testing::DecodeQrBytes(testing::RenderModules(grid, 4, 4));
    Require(decoded.size() == 1);
    Require(decoded[0] == expected.bytes);
    return 0;
}
