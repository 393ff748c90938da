#pragma once
// The pages of a PDF document drawn with poppler: to read a symbol back, to
// show a page on screen or to print it.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct _PopplerDocument;

namespace plenquor {

// A page drawn over white: each pixel a native 32-bit word 0xFFRRGGBB.
struct TPageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row after row
};

struct TPageSize {
    double width = 0;  // points
    double height = 0;
};

class TPdfPages {
public:
    // The largest picture Draw makes, in pixels: a Letter page at 1200 dpi.
    static constexpr long long kMaxPixels = 140'000'000;

    // Reads the document of `bytes`, which must outlive the object. Throws
    // PictureDecodeError with poppler's reason when it cannot be read or
    // has no page.
    explicit TPdfPages(std::string_view bytes);
    ~TPdfPages();
    TPdfPages(const TPdfPages&) = delete;
    TPdfPages& operator=(const TPdfPages&) = delete;

    int Count() const { return FCount; }
    TPageSize Size(int index) const;
    // Draws page `index` (from 0) with `cr`, whose user units are points.
    // Throws PictureDecodeError when the page cannot be read or drawn.
    void Render(int index, cairo_t* cr) const;
    // Page `index` drawn over white at `pixelsPerPoint`. Throws
    // PictureDecodeError when that is beyond kMaxPixels or drawing fails.
    TPageImage Draw(int index, double pixelsPerPoint) const;

private:
    std::unique_ptr<_PopplerDocument, void (*)(void*)> FDocument;
    int FCount = 0;
};

} // namespace plenquor
