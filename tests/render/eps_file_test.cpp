// EPS files read back by Ghostscript, another program: the symbol decodes
// with zbar, with and without a logo, at the page size PDF would have; the
// header comments carry the title and creator, and no date.
#include "core/utf.h"
#include "render/eps_header.h"
#include "render/symbol_picture.h"
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zbar_reader.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::RunProcess;
using testing::TempFolder;

// A logo of flat colour, opaque in its middle and see-through at its edge.
std::shared_ptr<const TScaledLogo> Logo(int side) {
    TRgbaImage logo(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* pixel = logo.at(x, y);
            // The outer four pixels on each side are part see-through; for side 150 the opaque
            // centre is 142 x 142.
            const bool edge = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
            pixel[0] = 30, pixel[1] = 90, pixel[2] = 200, pixel[3] = edge ? 100 : 255;
        }
    }
    return std::make_shared<const TScaledLogo>(std::move(logo));
}

// The header comment `name` ("%%Title:") with what follows it on its line.
std::string Comment(const std::string& eps, const std::string& name) {
    // A newline is put before the name, so only a comment at the start of a line matches. If the
    // line is last and has no newline, the second find gives npos and substr takes the rest.
    const std::size_t at = eps.find("\n" + name);
    if (at == std::string::npos) return "(no " + name + ")";
    return eps.substr(at + 1, eps.find('\n', at + 1) - at - 1);
}

struct EpsCase {
    const char* name;
    TOutputSizeSetting size;
    int dotsPerInch;
    bool logo;
    uint8_t backgroundAlpha;  // drawn opaque all the same
    const char* boundingBox;
};

class EpsFiles : public ::testing::TestWithParam<EpsCase> {};

// The same look and text are saved twice and must give identical bytes. Ghostscript then draws the
// file gray at 200 dpi on a page cropped to its bounding box, and zbar must read back the whole
// two-line text.
TEST_P(EpsFiles, GhostscriptDrawsTheSymbolOnThePagePdfWouldHave) {
    const EpsCase& c = GetParam();
    TSymbolLook look;
    look.size = c.size;
    look.dotsPerInch = c.dotsPerInch;
    look.backgroundAlpha = c.backgroundAlpha;
    look.creator = "Plenquor 9.8.7.6";
    // With a logo, level H and a 20 ratio give the covered modules enough error correction to
    // still decode.
    if (c.logo) {
        look.level = TQRECLevel::H;
        look.logoRatio = 20;
        look.scaledLogo = Logo(150);
    }
    // Only the first line may reach the title; the decoded symbol must still hold both lines.
    const std::u16string text = u"https://example.com/p?id=4711\nsecond line";
    const TRgbImage bitmap = MakeModuleBitmap(look, text);
    TempFolder folder;
    SavePicture(look, bitmap, folder / "symbol.eps", TCommit::kReplace, text);
    SavePicture(look, bitmap, folder / "again.eps", TCommit::kReplace, text);
    const std::string eps = testing::ReadBytes(folder / "symbol.eps");
    EXPECT_EQ(eps, testing::ReadBytes(folder / "again.eps"));
    EXPECT_TRUE(eps.starts_with("%!PS-Adobe-3.0 EPSF-3.0\n")) << eps.substr(0, 40);
    EXPECT_EQ(Comment(eps, "%%BoundingBox:"), c.boundingBox);
    EXPECT_EQ(Comment(eps, "%%Title:"), "%%Title: (https://example.com/p?id=4711)");
    EXPECT_EQ(Comment(eps, "%%Creator:"), "%%Creator: (Plenquor 9.8.7.6)");
    EXPECT_EQ(eps.find("%%CreationDate"), std::string::npos);

    // -dSAFER limits what the file may do, and -dEPSCrop sizes the page to the bounding box. The
    // output name is relative to the folder.
    const testing::ProcessResult drawn =
        RunProcess("/usr/bin/gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pnggray", "-r200",
                                   "-sOutputFile=drawn.png", "symbol.eps"},
                   folder.path());
    ASSERT_EQ(drawn.exitStatus, 0) << drawn.err << drawn.out;
    EXPECT_EQ(testing::DecodeQrBytes(testing::ReadPngFile(folder / "drawn.png").Gray()),
              std::vector<std::string>{ToUtf8(text)});
}

// Points are pixels x 72 / dots per inch, with 96 when the setting is 0: 500 pixels make 375. The
// case names become the test names.
INSTANTIATE_TEST_SUITE_P(
    Looks, EpsFiles,
    ::testing::Values(
        // 1000 pixels at the screen's 96 per inch: 750 points.
        EpsCase{"Screen", {TSizeMode::kFixedSize, 1000, 1000, 10}, 0, false, 255, "%%BoundingBox: 0 0 750 750"},
        EpsCase{"WithLogo", {TSizeMode::kFixedSize, 1000, 1000, 10}, 0, true, 255, "%%BoundingBox: 0 0 750 750"},
        // 250 pixels at 96 per inch: 187.5 points, rounded outwards.
        EpsCase{"HalfPoints", {TSizeMode::kFixedSize, 250, 250, 10}, 0, false, 255, "%%BoundingBox: 0 0 188 188"},
        // 1000 pixels at 1000 per inch: one inch.
        EpsCase{"OneInch", {TSizeMode::kFixedSize, 1000, 1000, 10}, 1000, false, 255, "%%BoundingBox: 0 0 72 72"},
        EpsCase{"TransparentBackgroundDrawnWhite", {TSizeMode::kFixedSize, 500, 500, 10}, 0, false, 0,
                "%%BoundingBox: 0 0 375 375"}),
    [](const ::testing::TestParamInfo<EpsCase>& info) { return std::string(info.param.name); });

TEST(EpsHeader, NamesTheItemAndTheProgramAndStatesThePageExactly) {
    const std::string cairo = "%!PS-Adobe-3.0 EPSF-3.0\n"
                              "%%Creator: cairo 1.16.0 (https://cairographics.org)\n"
                              "%%CreationDate: Mon Dec 14 21:29:38 2026\n"
                              "%%Pages: 1\n"
                              "%%BoundingBox: 0 0 188 94\n"
                              "%%EndComments\n";
    // A 300-byte title cannot fit a comment line of 255 bytes. "%%Title: (" takes 10, ")" takes 1,
    // and the ellipsis as three octal escapes takes 12, leaving 232 x's.
    const std::string longTitle(300, 'x');
    const struct {
        const char* name;
        TDocumentInfo info;
        std::vector<std::string> lines;  // the header's lines that must be there, in order
    } cases[] = {
        {"plain", {"Shop 1", "Plenquor 1.0.0.0"},
         {"%%Creator: (Plenquor 1.0.0.0)", "%%Title: (Shop 1)", "%%Pages: 1", "%%BoundingBox: 0 0 188 94",
          "%%HiResBoundingBox: 0 0.25 187.5 94", "%%EndComments"}},
        {"PostScript's own characters escaped", {"a(b)c\\d", "P"}, {"%%Title: (a\\(b\\)c\\\\d)"}},
        {"other bytes in octal", {"Grüße", "P"}, {"%%Title: (Gr\\303\\274\\303\\237e)"}},
        {"cut to a comment line", {longTitle, "P"},
         {"%%Title: (" + std::string(255 - 10 - 1 - 12, 'x') + "\\342\\200\\246)"}},
        {"cairo's creator kept without one of ours", {"", ""},
         {"%%Creator: cairo 1.16.0 (https://cairographics.org)", "%%Pages: 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string header = RewriteEpsHeader(cairo, c.info, 187.5, 93.75);
        EXPECT_EQ(header.find("CreationDate"), std::string::npos);
        // A Title comment appears exactly when the title is not empty.
        EXPECT_EQ(c.info.title.empty(), header.find("%%Title") == std::string::npos);
        // The search resumes after each found line, so the expected lines must appear in this
        // order.
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            const std::size_t found = header.find(line + "\n", at);
            EXPECT_NE(found, std::string::npos) << line << " in\n" << header;
            if (found != std::string::npos) at = found + line.size();
        }
        // Each line is measured without its newline and must not exceed the 255-byte limit DSC
        // comments keep.
        std::size_t start = 0;
        for (std::size_t end; (end = header.find('\n', start)) != std::string::npos; start = end + 1) {
            EXPECT_LE(end - start, 255u);
        }
    }
}

} // namespace
} // namespace plenquor
