#pragma once
// The pages of a PDF drawn by poppler's pdftoppm, and parts of them
// measured in millimetres, for tests that read printed labels back.
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor::testing {

inline int PixelsOfMm(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

// Every page of `pdf` as a picture of `dpi`, drawn by `pdftoppm` in
// `folder`, whose page files are removed afterwards.
inline std::vector<GrayImage> PdfPages(const std::string& pdftoppm, const std::string& pdf,
                                       const std::filesystem::path& folder, int dpi) {
    const ProcessResult result = RunProcess(pdftoppm, {"-r", std::to_string(dpi), "-png", pdf, "page"}, folder);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("page-")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<GrayImage> pages;
    for (const std::filesystem::path& file : files) {
        pages.push_back(ReadPngFile(file).Gray());
        std::filesystem::remove(file);
    }
    return pages;
}

// The part of a page of `dpi` from (left, top) mm, width x height mm, cut
// to the page, which it must overlap.
inline GrayImage CropMm(const GrayImage& page, double left, double top, double width, double height, int dpi) {
    const int x0 = std::max(0, PixelsOfMm(left, dpi)), y0 = std::max(0, PixelsOfMm(top, dpi));
    const int x1 = std::min(page.width, PixelsOfMm(left + width, dpi));
    const int y1 = std::min(page.height, PixelsOfMm(top + height, dpi));
    GrayImage part{x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y) {
        const auto row = page.pixels.begin() + static_cast<std::ptrdiff_t>(y) * page.width;
        part.pixels.insert(part.pixels.end(), row + x0, row + x1);
    }
    return part;
}

} // namespace plenquor::testing
