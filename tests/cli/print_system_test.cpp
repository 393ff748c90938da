// The tests' own print system: a label sheet of two pages that
// plenquor-batch made, printed with lp to the cups-pdf virtual printer,
// comes back as a PDF of two pages whose labels decode in order.
#include "tests/cli/batch_command_fixture.h"
#include "tests/cli/pdf_pages.h"
#include "tests/support/private_print_system.h"
#include "tests/support/zbar_reader.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::GrayImage;
using testing::PrivatePrintSystem;
using testing::ProcessResult;

constexpr int kDpi = 150;
constexpr int kItems = 6;
// A4 in 2 x 2 labels inside the default page margin of 10 mm.
constexpr double kMarginMm = 10, kCellWidthMm = 95, kCellHeightMm = 138.5;
constexpr int kPrintSeconds = 60;

// Label `index` (0 to 3) of a page as printed.
GrayImage Cell(const GrayImage& page, int index) {
    return testing::CropMm(page, kMarginMm + index % 2 * kCellWidthMm, kMarginMm + index / 2 * kCellHeightMm,
                           kCellWidthMm, kCellHeightMm, kDpi);
}

TEST_F(BatchCommand, PrintsASheetOfTwoPagesToThePrivatePrintSystem) {
    std::string whyNot;
    const std::unique_ptr<PrivatePrintSystem> printer = PrivatePrintSystem::Start(whyNot);
    if (!printer) GTEST_SKIP() << "No print system of the test's own: " << whyNot;

    std::string items;
    for (int i = 1; i <= kItems; ++i) items += "Printed " + std::to_string(i) + "\n";
    folder.Write("items.txt", items);
    const ProcessResult made = Run({"-q", "--sheet", "A4", "--grid", "2x2", "items.txt", "-o", "sheet.pdf"});
    ASSERT_EQ(made.exitStatus, 0) << made.err;

    const ProcessResult queued = testing::RunProcess(
        "/usr/bin/lp", {"-h", printer->socket().string(), "-d", printer->printerName(), "sheet.pdf"}, folder.path());
    ASSERT_EQ(queued.exitStatus, 0) << queued.err;
    const std::vector<fs::path> printed = printer->WaitForPrintedFiles(kPrintSeconds);
    ASSERT_EQ(printed.size(), 1u) << printer->Logs();

    const ProcessResult info = testing::RunProcess("/usr/bin/pdfinfo", {printed[0].string()}, folder.path());
    EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;
    const std::vector<GrayImage> pages = testing::PdfPages(PLENQUOR_PDFTOPPM, printed[0].string(), folder.path(), kDpi);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> decoded;
    for (const GrayImage& page : pages) {
        for (int cell = 0; cell < 4; ++cell) {
            const std::vector<std::string> symbols = testing::DecodeQrBytes(Cell(page, cell));
            if (symbols.size() == 1) decoded.push_back(symbols[0]);
        }
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= kItems; ++i) expected.push_back("Printed " + std::to_string(i));
    EXPECT_EQ(decoded, expected);
}

} // namespace
} // namespace plenquor
