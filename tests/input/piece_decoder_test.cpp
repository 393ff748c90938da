// Bytes decoded a piece at a time give the text the whole bytes give,
// wherever the pieces are cut: the oracle is the whole-text decoding.
#include "input/piece_decoder.h"

#include "core/charset_decoder.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace plenquor {
namespace {

std::u16string DecodeWhole(std::string_view bytes, std::optional<TCharset> charset) {
    return charset ? DecodeCharset(bytes, *charset) : FromUtf8(bytes);
}

// `bytes` cut before each of `cuts` (ascending), decoded piece by piece.
std::u16string DecodeCut(const std::string& bytes, const std::vector<std::size_t>& cuts, std::optional<TCharset> charset) {
    TPieceDecoder decoder(charset);
    std::u16string text;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        text += decoder.Decode(std::string_view(bytes).substr(from, cut - from), false);
        from = cut;
    }
    return text + decoder.Decode(std::string_view(bytes).substr(from), true);
}

std::string RandomBytes(std::mt19937& random, const std::vector<std::string>& parts, std::size_t count) {
    std::string bytes;
    std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
    for (std::size_t i = 0; i < count; ++i) bytes += parts[pick(random)];
    return bytes;
}

TEST(TPieceDecoder, GivesTheWholeTextWhereverThePiecesAreCut) {
    const struct {
        const char* name;
        std::optional<TCharset> charset;
        // What the bytes are made of: whole characters, their halves, and
        // what no decoder takes.
        std::vector<std::string> parts;
    } cases[] = {
        {"UTF-8, invalid sequences read as U+FFFD", std::nullopt,
         {"a", ",", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82", "\xF0\x9F", "\x80",
          "\xFF", "\xED\xA0\x80", "\xC0\xAF"}},
        {"ANSI", TCharset::kWindows1252, {"a", "\xE9", "\x81", "\x80", "\n"}},
        {"ASCII", TCharset::kAscii, {"a", "\xE9", "\n"}},
        {"UTF-16 LE, lone and paired surrogates, odd ends", TCharset::kUtf16Le,
         {std::string("a\0", 2), std::string("\xE9\0", 2), "\x3D\xD8", "\x00\xDE", "\x01\xDC", "\x00\xD8", "x"}},
        {"UTF-16 BE", TCharset::kUtf16Be,
         {std::string("\0a", 2), std::string("\0\xE9", 2), "\xD8\x3D", "\xDE\x00", "\xDC\x01", "\xD8\x00", "x"}},
        {"UTF-7, runs of base64 and what ends them", TCharset::kUtf7,
         {"a", " ", "\n", "+", "-", "+-", "+AOk-", "+AOkA6Q", "+2D3eAA-", "AOk", "/", "~", "\\", "\xE9"}},
    };
    std::mt19937 random(31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int text = 0; text < 40; ++text) {
            const std::string bytes = RandomBytes(random, c.parts, 24);
            const std::u16string whole = DecodeWhole(bytes, c.charset);
            // Every single cut, then cuts everywhere at once.
            for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
                ASSERT_EQ(DecodeCut(bytes, {cut}, c.charset), whole) << "cut at " << cut << " of " << bytes.size();
            }
            std::vector<std::size_t> everywhere;
            for (std::size_t cut = 1; cut < bytes.size(); ++cut) everywhere.push_back(cut);
            ASSERT_EQ(DecodeCut(bytes, everywhere, c.charset), whole);
        }
    }
}

// A check that is asked for tells whether the UTF-8 decoded so far was valid,
// a sequence cut between pieces included.
TEST(TPieceDecoder, ChecksUtf8WhenAsked) {
    TPieceDecoder decoder(std::nullopt, true);
    EXPECT_EQ(decoder.Decode("a\xC3", false), u"a");
    EXPECT_EQ(decoder.Decode("\xA9", false), u"\u00E9");
    EXPECT_TRUE(decoder.ValidUtf8());
    decoder.Decode("\xE2\x82", true);
    EXPECT_FALSE(decoder.ValidUtf8());
}

} // namespace
} // namespace plenquor
