#include "input/text_line_stream.h"

#include "core/errors.h"
#include "tests/input/trickling_buffer.h"

#include <gtest/gtest.h>

#include <istream>
#include <string>
#include <vector>

namespace plenquor {
namespace {

using testing::TTricklingBuffer;

struct TArrival {
    std::vector<std::u16string> texts;
    std::vector<bool> cut;
};

TArrival ReadAsItComes(const std::string& bytes, std::size_t chunk, TTextEncoding encoding, std::size_t longest) {
    TTricklingBuffer buffer(bytes, chunk);
    std::istream in(&buffer);
    TTextLineStream stream(in, encoding, "standard input", longest);
    TArrival read;
    while (std::optional<TListItem> item = stream.Next()) {
        read.texts.push_back(std::move(item->text));
        read.cut.push_back(item->cut);
    }
    return read;
}

std::string Utf16Le(const std::string& ascii) {
    std::string units;
    for (const char c : ascii) units += std::string{c, '\0'};
    return units;
}

// Lines come out as they arrive, whatever their ends, their encoding and
// the sizes they arrive in; a line too long comes cut, the rest passed over.
TEST(TTextLineStream, GivesTheLinesAsTheyArrive) {
    const std::u16string cut(101, u'7');
    const struct {
        const char* name;
        std::string bytes;
        TTextEncoding encoding;
        std::vector<std::u16string> texts;
        std::vector<bool> cut;
    } cases[] = {
        {"UTF-8, CR LF, empty lines", "a\r\n\r\n\xC3\xA9t\xC3\xA9\r\nb", TTextEncoding::kAutomatic,
         {u"a", u"\u00E9t\u00E9", u"b"}, {false, false, false}},
        {"lone CRs", "a\rb\r", TTextEncoding::kAutomatic, {u"a", u"b"}, {false, false}},
        {"UTF-16 LE after its mark", "\xFF\xFE" + Utf16Le("a\r\nb\n"), TTextEncoding::kAnsi, {u"a", u"b"},
         {false, false}},
        {"ANSI chosen", "\xFC\n", TTextEncoding::kAnsi, {u"\u00FC"}, {false}},
        {"ANSI from the first line on", "\xFC\nb\n", TTextEncoding::kAutomatic, {u"\u00FC", u"b"}, {false, false}},
        {"a line too long", "a\n" + std::string(200'000, '7') + "\nb\n", TTextEncoding::kAutomatic, {u"a", cut, u"b"},
         {false, true, false}},
        {"a line too long at the end", "a\n" + std::string(200'000, '7'), TTextEncoding::kAutomatic, {u"a", cut},
         {false, true}},
        {"one short line", "x", TTextEncoding::kAutomatic, {u"x"}, {false}},
        {"nothing", "", TTextEncoding::kAutomatic, {}, {}},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(c.name) + ", arriving " + std::to_string(chunk) + " bytes at a time");
            const TArrival read = ReadAsItComes(c.bytes, chunk, c.encoding, 100);
            EXPECT_TRUE(read.texts == c.texts);
            EXPECT_EQ(read.cut, c.cut);
        }
    }
}

// The automatic decoding is decided on what has arrived by the first line:
// valid UTF-8 then, an invalid byte later spoils only its own character,
// where a file with that byte would be read whole as ANSI.
TEST(TTextLineStream, DecidesTheAutomaticDecodingOnWhatHasArrived) {
    const std::string bytes = "a\n" + std::string(100'000, '\n') + "b\xFC\n";
    const TArrival read = ReadAsItComes(bytes, 4096, TTextEncoding::kAutomatic, 100);
    EXPECT_TRUE(read.texts == (std::vector<std::u16string>{u"a", u"b\uFFFD"}));
}

// A strict choice refuses an invalid byte when its line arrives; the lines
// before it have been handed out.
TEST(TTextLineStream, StrictUtf8RefusesALineThatArrivesInvalid) {
    TTricklingBuffer buffer("a\n" + std::string(100'000, '\n') + "b\xFC\n", 4096);
    std::istream in(&buffer);
    TTextLineStream stream(in, TTextEncoding::kUtf8, "standard input", 100);
    EXPECT_TRUE(stream.Next()->text == u"a");
    EXPECT_THROW(stream.Next(), DecodingError);
}

} // namespace
} // namespace plenquor
