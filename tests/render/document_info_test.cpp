// What SVG and PDF files say about themselves: the item's first line as
// their title, the program as their creator, and the SVG's size in
// millimetres at a stated resolution. Hostile texts still make valid XML,
// read by expat.
#include "core/utf.h"
#include "render/document_info.h"
#include "render/svg_writer.h"
#include "render/symbol_picture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"

#include <expat.h>
#include <gtest/gtest.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each case turns UTF-16 text into a UTF-8 title. The title is the text up to its first line break
// (CR LF, LF or U+2028) with blanks trimmed from both ends. Tabs, other controls and noncharacters
// each become one space. Anything past 100 characters is cut and an ellipsis is added.
TEST(DocumentTitle, TheFirstLineCutAtACharacter) {
    const std::u16string hundred(100, u'a');
    const std::u16string emoji = u"\U0001F600";  // two UTF-16 units, one character
    const struct {
        const char* name;
        std::u16string text;
        std::string title;
    } cases[] = {
        {"a line as it is", u"Shop 1", "Shop 1"},
        {"the first line of several", u"BEGIN:VCARD\r\nN:Doe;Jane\r\nEND:VCARD", "BEGIN:VCARD"},
        {"a line feed alone", u"first\nsecond", "first"},
        {"a line separator", u"first\u2028second", "first"},
        {"blanks around it dropped", u"  \tpadded  \n", "padded"},
        {"controls as blanks", u"a\tb\x01" u"c\x7f" u"d\uFFFE", "a b c d"},
        {"a hundred characters whole", hundred, ToUtf8(hundred)},
        {"a hundred and one cut", hundred + u"b", ToUtf8(hundred) + "…"},
        {"characters, not units, counted", std::u16string(99, u'a') + emoji + u"b",
         ToUtf8(std::u16string(99, u'a') + emoji) + "…"},
        {"an unpaired surrogate replaced", u"a\xD800" u"b", "a\xEF\xBF\xBD" "b"},
        {"nothing", u"", ""},
        {"an empty first line", u"\nsecond", ""},
    };
    // In the emoji case, 99 letters and the emoji make 100 characters but 101 UTF-16 units, so the
    // emoji stays whole and only the final b gives way to the ellipsis.
    for (const auto& c : cases) EXPECT_EQ(DocumentTitle(c.text), c.title) << c.name;
}

// The character data of the SVG's <title>, as an XML parser reads it;
// "(invalid: ...)" when the document is not well-formed XML.
std::string ParsedTitle(const std::string& svg) {
    // Text is appended only while at least one title element is open; inTitle counts open ones, so
    // the text of several titles would run together.
    struct State {
        int inTitle = 0;
        std::string title;
    } state;
    // The state reaches the handlers through the user data pointer. The lambdas capture nothing,
    // so they convert to the plain function pointers expat takes.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            if (std::string_view(name) == "title") ++static_cast<State*>(data)->inTitle;
        },
        [](void* data, const XML_Char* name) {
            if (std::string_view(name) == "title") --static_cast<State*>(data)->inTitle;
        });
    // Expat may hand one run of text over in several pieces that are not null-terminated, so each
    // piece is appended by its length.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto* state = static_cast<State*>(data);
        if (state->inTitle > 0) state->title.append(text, static_cast<std::size_t>(length));
    });
    // The final-chunk flag is set, so the whole document is judged in one call, and elements left
    // open also count as errors.
    const bool parsed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    // The error code is read while the parser still exists, and the reason goes into the result so
    // a failing comparison shows it.
    std::string result = parsed ? state.title : std::string("(invalid: ") + XML_ErrorString(XML_GetErrorCode(parser)) + ")";
    XML_ParserFree(parser);
    return result;
}

// The creator holds every XML special character and must appear escaped in dc:creator. In the
// control case the s suffix keeps the embedded null in the string; bell and null each become a
// space. The two noncharacters become blanks that are then trimmed, leaving an empty title.
TEST(SvgDocument, TitlesOfHostileTextsStayValidXml) {
    TSymbolLook look;
    look.creator = "Plenquor <&> \"1.0\"";
    const TRgbImage bitmap = MakeModuleBitmap(look, u"x");
    const struct {
        const char* name;
        std::u16string text;
        std::string title;
    } cases[] = {
        {"markup", u"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"entities", u"a & b &amp; c", "a & b &amp; c"},
        {"quotes", u"\"double\" 'single'", "\"double\" 'single'"},
        {"a section's end", u"]]> <![CDATA[", "]]> <![CDATA["},
        {"controls", u"bell\x07 null\x00!"s, "bell  null !"},
        {"not characters", u"\uFFFF\uFFFE", ""},
        {"another script", u"Привет, 世界", "Привет, 世界"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TByteString out("t.svg");
        TRgbImage picture;
        EncodePicture(look, bitmap, TPictureFormat::kSvg, out, picture, c.text);
        // On failure the first 300 bytes of the document are printed next to the parsed title.
        EXPECT_EQ(ParsedTitle(out.bytes()), c.title) << out.bytes().substr(0, 300);
        EXPECT_NE(out.bytes().find(">Plenquor &lt;&amp;&gt; &quot;1.0&quot;</dc:creator>"), std::string::npos);
    }
}

// With a resolution, each side is pixels / dotsPerInch x 25.4 mm, written to three decimals: 1000
// / 300 x 25.4 = 84.667 and 500 / 300 x 25.4 = 42.333. The viewBox stays at the 23-module count
// whatever the size.
TEST(SvgDocument, MillimetresAtAStatedResolutionAndPixelsWithout) {
    TSymbolLook look;
    const TRgbImage bitmap = MakeModuleBitmap(look, u"Product 1");  // 23 modules with the quiet zone
    const struct {
        int dotsPerInch;
        TPictureSize size;
        const char* sizeAttributes;
    } cases[] = {
        {0, {1000, 1000}, " width=\"1000\" height=\"1000\" viewBox=\"0 0 23 23\""},
        {1000, {1000, 1000}, " width=\"25.4mm\" height=\"25.4mm\" viewBox=\"0 0 23 23\""},
        {300, {1000, 500}, " width=\"84.667mm\" height=\"42.333mm\" viewBox=\"0 0 23 23\""},
        {1, {100000, 100000}, " width=\"2540000mm\" height=\"2540000mm\" viewBox=\"0 0 23 23\""},
    };
    for (const auto& c : cases) {
        look.dotsPerInch = c.dotsPerInch;
        EXPECT_NE(SvgDocument(look, bitmap, c.size).find(c.sizeAttributes), std::string::npos) << c.sizeAttributes;
    }
    // Without a resolution, title or creator, the document is as it always was.
    look.dotsPerInch = 0;
    // This document starts at once with the svg element, with no XML declaration or metadata, and
    // its first path paints the whole 23 x 23 view white.
    const std::string plain = SvgDocument(look, bitmap, {1000, 1000});
    EXPECT_TRUE(plain.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" "
                                  "viewBox=\"0 0 23 23\"><path fill=\"#fff\" d=\"M0 0h23v23H0z\"/><path stroke="))
        << plain;
}

// The text holds parentheses, a backslash and non-ASCII letters, which are special in PDF strings.
// pdfinfo must still print the first line exactly, given UTF-8 output, with no creation date.
TEST(PdfFile, CarriesTheTitleAndCreatorPdfinfoReads) {
    TSymbolLook look;
    look.creator = "Plenquor 1.0.0.0";
    const std::u16string text = u"Caf\u00e9 (\u00bd) \\ <menu>\nsecond line";
    const TRgbImage bitmap = MakeModuleBitmap(look, text);
    testing::TempFolder folder;
    SavePicture(look, bitmap, folder / "titled.pdf", TCommit::kReplace, text);
    // The file is named relative to the folder, which is the process's working directory.
    const testing::ProcessResult info =
        testing::RunProcess("/usr/bin/pdfinfo", {"-enc", "UTF-8", "titled.pdf"}, folder.path());
    ASSERT_EQ(info.exitStatus, 0) << info.err;
    EXPECT_NE(info.out.find("Title:           Caf\u00e9 (\u00bd) \\ <menu>\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Creator:         Plenquor 1.0.0.0\n"), std::string::npos) << info.out;
    EXPECT_EQ(info.out.find("CreationDate"), std::string::npos) << info.out;
}

} // namespace
} // namespace plenquor
