/*
 * Works out which modules a logo covers and how large a QR symbol must be to survive their
 * clearing. LogoModules maps the logo's box in the saved picture back to a rectangle of bitmap
 * modules. LogoCostOf counts, per Reed-Solomon block, the distinct codewords the rectangle touches
 * and flags function modules. LogoFitFor walks versions upward with these two until the cost is
 * acceptable, and ClearUnderLogo paints the rectangle in the background colour while sparing
 * function modules. LogoModules works in bitmap coordinates, quiet zone included, and LogoCostOf
 * works without the quiet zone, hence the shifts by the margin.
 */
#include "render/logo_modules.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace plenquor {
namespace {

// The modules that the pixels [begin, end) of a picture side of `pixels`
// show, when `modules` modules are stretched over it by nearest neighbour
// (as StretchInto does), grown by one on each side and kept within the side.
std::pair<int, int> ModuleSpan(int begin, int end, int64_t pixels, int modules) {
    // The 64-bit product cannot overflow, and floor division picks the module whose stretched span
    // holds the pixel. With 29 modules over 290 pixels, pixels [100, 190) lie in modules 10 to 18,
    // which grow to [9, 20). The +2 covers the exclusive end and the growth.
    const auto moduleOf = [&](int64_t pixel) { return static_cast<int>(pixel * modules / pixels); };
    return {std::max(moduleOf(begin) - 1, 0), std::min(moduleOf(end - 1) + 2, modules)};
}

TRect Moved(TRect rect, int by) { return {rect.left + by, rect.top + by, rect.right + by, rect.bottom + by}; }

// Inverts side = 17 + 4 * version: a side of 25 gives version 2.
int VersionOfSide(int side) { return (side - 17) / 4; }

} // namespace

TRect LogoModules(const TSymbolLook& look, int bitmapSide) {
    const TRgbaImage* logo = look.ScaledLogoImage();
    // An empty rectangle means nothing to clear to every caller here.
    if (logo == nullptr || bitmapSide <= 0) return {};
    const TOutputSizeSetting& size = look.size;
    // The bitmap is square, so the same side is passed for both axes.
    const TPictureSize picture =
        OutputSize(size.mode, size.width, size.height, size.pixelsPerModule, bitmapSide, bitmapSide);
    if (!IsValidPictureSize(picture)) return {};
    const TRect box = OutputLogoRect(static_cast<int>(picture.width), static_cast<int>(picture.height), logo->width,
                                     logo->height, look.logoRatio);
    if (box.width() <= 0 || box.height() <= 0) return {};
    const auto [left, right] = ModuleSpan(box.left, box.right, picture.width, bitmapSide);
    const auto [top, bottom] = ModuleSpan(box.top, box.bottom, picture.height, bitmapSide);
    return {left, top, right, bottom};
}

TLogoCost LogoCostOf(const TSymbolCodewords& layout, TRect modules) {
    TLogoCost cost;
    // `touched` counts each codeword once, however many of its modules lie in the rectangle.
    std::vector<char> touched(layout.blockOf.size(), 0);
    std::vector<int> perBlock(layout.blocks, 0);
    for (int y = std::max(modules.top, 0); y < std::min(modules.bottom, layout.side); ++y)
        for (int x = std::max(modules.left, 0); x < std::min(modules.right, layout.side); ++x) {
            const int codeword = layout.CodewordAt(x, y);
            if (codeword == TSymbolCodewords::kFunctionModule) cost.touchesFunctionPattern = true;
            // Any negative value, function module or otherwise, belongs to no block and is
            // skipped.
            if (codeword < 0 || touched[codeword]) continue;
            touched[codeword] = 1;
            ++perBlock[layout.blockOf[codeword]];
        }
    const int worst = perBlock.empty() ? 0 : *std::max_element(perBlock.begin(), perBlock.end());
    // The worst block decides. Six codewords touched where a block corrects 12 gives 0.5, and the
    // max with 1 keeps the division off zero.
    cost.share = static_cast<double>(worst) / std::max(layout.CorrectablePerBlock(), 1);
    return cost;
}

TLogoFit LogoFitFor(const TSymbolLook& look, const std::u16string& text) {
    if (look.ScaledLogoImage() == nullptr) return {};
    const int smallest = SmallestVersionFor(text, look.encoding, look.level);
    const int margin = TQRSymbol::QuietZoneFor(look.margin);
    std::optional<int> clearOfPatterns;  // the first version whose function patterns the logo misses
    for (int version = smallest; version <= 40; ++version) {
        const TSymbolCodewords& layout = SymbolCodewords(version, look.level);
        // Each version is measured at its own bitmap side, quiet zone included, so the rectangle
        // is recomputed every time.
        const TRect modules = LogoModules(look, layout.side + 2 * margin);
        if (modules.width() <= 0) return {smallest, true};  // nothing is cleared
        const TLogoCost cost = LogoCostOf(layout, Moved(modules, -margin));
        // A version whose function patterns the logo meets is never chosen, not even as the
        // fallback.
        if (cost.touchesFunctionPattern) continue;
        if (cost.share <= kLargestLogoShare) return {version, true};
        if (!clearOfPatterns) clearOfPatterns = version;
    }
    return {clearOfPatterns.value_or(smallest), false};
}

void ClearUnderLogo(const TSymbolLook& look, TRgbImage& bitmap, TColor background) {
    const TRect modules = LogoModules(look, bitmap.width);
    if (modules.width() <= 0) return;
    const int margin = TQRSymbol::QuietZoneFor(look.margin);
    // The version is recovered from the side less the quiet zone on both sides, which holds only
    // for a bitmap made in the look's margin.
    const TSymbolCodewords& layout = SymbolCodewords(VersionOfSide(bitmap.width - 2 * margin), look.level);
    for (int y = modules.top; y < modules.bottom; ++y)
        for (int x = modules.left; x < modules.right; ++x) {
            const int sx = x - margin;
            const int sy = y - margin;
            const bool inSymbol = sx >= 0 && sy >= 0 && sx < layout.side && sy < layout.side;
            // Quiet-zone modules under the logo are cleared as well; only function modules inside
            // the symbol keep their colour.
            if (!inSymbol || !layout.IsFunctionModule(sx, sy)) SetColorAt(bitmap.at(x, y), background);
        }
}

} // namespace plenquor
