/*
 * Checks TransparencyWarning format by format. The PNG, SVG and PDF cases expect no warning, and
 * the JPEG, GIF, BMP and EPS cases expect a sentence saying the colours are written opaque.
 */
#include "cli/batch_look_checks.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

// The formats that write no alpha are named, and only those.
TEST(BatchLookChecks, WarnsOfTransparencyWhereTheFormatHasNone) {
    const struct {
        TPictureFormat format;
        std::optional<std::string> warning;
    } cases[] = {
        {TPictureFormat::kPng, std::nullopt},
        {TPictureFormat::kJpeg, "A JPEG file has no transparency; the colours are written opaque."},
        {TPictureFormat::kGif, "A GIF file has no transparency; the colours are written opaque."},
        {TPictureFormat::kBmp, "A BMP file has no transparency; the colours are written opaque."},
        {TPictureFormat::kSvg, std::nullopt},
        {TPictureFormat::kPdf, std::nullopt},
        {TPictureFormat::kEps, "An EPS file has no transparency; the colours are written opaque."},
    };
    for (const auto& c : cases) {
        // The format is traced as its number, so a failing case shows which row of the table it
        // came from.
        SCOPED_TRACE(static_cast<int>(c.format));
        EXPECT_EQ(TransparencyWarning(c.format), c.warning);
    }
}

} // namespace
} // namespace plenquor
