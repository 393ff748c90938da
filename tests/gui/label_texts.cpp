/*
 * Draws each PDF page, cuts every label's rectangle out of it, averages the pixels to gray and
 * asks the QR reader for the label's text, one entry per label per page.
 */
#include "tests/gui/label_texts.h"

#include "tests/support/zbar_reader.h"
#include "verify/pdf_pages.h"

#include <algorithm>
#include <cstdint>

namespace plenquor::testing {

std::vector<std::string> LabelTexts(const std::string& pdf, const TLabelLayout& layout, int dpi) {
    const TPdfPages pages(pdf);
    std::vector<std::string> texts;
    for (int index = 0; index < pages.Count(); ++index) {
        // The scale is in 72-per-inch PDF units: 200 dpi gives 200/72 ≈ 2.78.
        const TPageImage page = pages.Draw(index, dpi / 72.0);
        const double pixelsPerMm = page.width / layout.pageWidth;
        for (const TRectMm& label : layout.Labels()) {
            GrayImage cell;
            const int left = static_cast<int>(label.left * pixelsPerMm), top = static_cast<int>(label.top * pixelsPerMm);
            // Clipped so a label that reaches past the page's right or bottom edge reads no pixel
            // beyond it.
            cell.width = std::min(static_cast<int>(label.width * pixelsPerMm), page.width - left);
            cell.height = std::min(static_cast<int>(label.height * pixelsPerMm), page.height - top);
            for (int y = 0; y < cell.height; ++y) {
                for (int x = 0; x < cell.width; ++x) {
                    const std::uint32_t pixel = page.pixels[static_cast<std::size_t>(top + y) * page.width + left + x];
                    // Gray is the mean of the three colour bytes taken from bits 16–23, 8–15 and
                    // 0–7.
                    cell.pixels.push_back(static_cast<uint8_t>(((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3));
                }
            }
            const std::vector<std::string> found = DecodeQrBytes(cell);
            texts.push_back(found.empty() ? "" : found[0]);
        }
    }
    return texts;
}

} // namespace plenquor::testing
