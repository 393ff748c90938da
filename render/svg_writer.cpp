#include "render/svg_writer.h"

#include "core/text.h"
#include "render/geometry.h"
#include "render/module_runs.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace plenquor {
namespace {

void AppendNumber(std::string& out, int64_t value) {
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

// At most six significant digits, no exponent for the sizes met here.
void AppendDecimal(std::string& out, double value) {
    std::array<char, 32> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general, 6).ptr;
    out.append(digits.data(), end);
}

// "#rgb" when each channel's two hex digits are equal, else "#rrggbb".
void AppendColor(std::string& out, TColor color) {
    const uint8_t channels[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    const bool shortForm = channels[0] % 17 == 0 && channels[1] % 17 == 0 && channels[2] % 17 == 0;
    static constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    for (const uint8_t channel : channels) {
        if (shortForm) {
            out += kHex[channel & 0xF];
        } else {
            out += kHex[channel >> 4];
            out += kHex[channel & 0xF];
        }
    }
}

// ` name="colour"`, with its opacity when not opaque.
void AppendPaint(std::string& out, const char* name, TColor color, uint8_t alpha) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendColor(out, color);
    out += '"';
    if (alpha != 255) {
        out += ' ';
        out += name;
        out += "-opacity=\"";
        AppendDecimal(out, alpha / 255.0);
        out += '"';
    }
}

// A stroke of one module's width along the middle of each run. From the end
// of one run to the start of the next the shorter of a relative and an
// absolute move is written.
void AppendRunsPath(std::string& out, const std::vector<TModuleRun>& runs) {
    std::string relative, absolute;
    int x = 0, y = 0;
    bool first = true;
    for (const TModuleRun& run : runs) {
        absolute.assign(1, 'M');
        AppendNumber(absolute, run.column);
        absolute += ' ';
        AppendNumber(absolute, run.row);
        absolute += ".5";
        if (first) {
            out += absolute;
            first = false;
        } else {
            relative.assign(1, 'm');
            AppendNumber(relative, run.column - x);
            relative += ' ';
            AppendNumber(relative, run.row - y);
            out += relative.size() <= absolute.size() ? relative : absolute;
        }
        out += 'h';
        AppendNumber(out, run.length);
        x = run.column + run.length;
        y = run.row;
    }
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(std::string& out, const std::string& bytes) {
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t{static_cast<uint8_t>(bytes[i])} << 16 |
                           uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8 | static_cast<uint8_t>(bytes[i + 2]);
        out += kBase64[v >> 18];
        out += kBase64[v >> 12 & 63];
        out += kBase64[v >> 6 & 63];
        out += kBase64[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 0) return;
    uint32_t v = uint32_t{static_cast<uint8_t>(bytes[i])} << 16;
    if (rest == 2) v |= uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8;
    out += kBase64[v >> 18];
    out += kBase64[v >> 12 & 63];
    out += rest == 2 ? kBase64[v >> 6 & 63] : '=';
    out += '=';
}

// The logo over its box of the raster picture, in modules.
void AppendLogo(std::string& out, const TScaledLogo& logo, TRect box, double modulesPerPixelX,
                double modulesPerPixelY) {
    out += "<image x=\"";
    AppendDecimal(out, box.left * modulesPerPixelX);
    out += "\" y=\"";
    AppendDecimal(out, box.top * modulesPerPixelY);
    out += "\" width=\"";
    AppendDecimal(out, box.width() * modulesPerPixelX);
    out += "\" height=\"";
    AppendDecimal(out, box.height() * modulesPerPixelY);
    // The raster picture repeats the resampled logo's pixels: no smoothing.
    out += "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64,";
    AppendBase64(out, logo.PngBytes());
    out += "\"/>";
}

// A side of `pixels` as the attribute gives it: pixels, or millimetres at
// a stated resolution.
void AppendLength(std::string& out, int64_t pixels, int dotsPerInch) {
    if (dotsPerInch == 0) {
        AppendNumber(out, pixels);
        return;
    }
    // To a micrometre, finer than any printer places ink.
    out += ShortDecimal(static_cast<double>(pixels) / dotsPerInch * 25.4, 3);
    out += "mm";
}

// Text as XML character data: markup characters as entities. The text
// holds no character XML forbids (DocumentTitle replaced them).
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
}

void AppendInfo(std::string& out, const TDocumentInfo& info) {
    if (!info.title.empty()) {
        out += "<title>";
        AppendEscaped(out, info.title);
        out += "</title>";
    }
    if (!info.creator.empty()) {
        out += "<metadata><dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
        AppendEscaped(out, info.creator);
        out += "</dc:creator></metadata>";
    }
}

} // namespace

std::string SvgDocument(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
                        const TDocumentInfo& info) {
    const int columns = bitmap.width;
    const int rows = bitmap.height;
    const TRgbaImage* logo = look.ScaledLogoImage();
    std::string out;
    out.reserve(2048);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    if (logo != nullptr) out += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    out += " width=\"";
    AppendLength(out, size.width, look.dotsPerInch);
    out += "\" height=\"";
    AppendLength(out, size.height, look.dotsPerInch);
    out += "\" viewBox=\"0 0 ";
    AppendNumber(out, columns);
    out += ' ';
    AppendNumber(out, rows);
    out += '"';
    // A fixed size of other proportions stretches the symbol, as in the raster picture.
    if (size.width * rows != size.height * columns) out += " preserveAspectRatio=\"none\"";
    out += '>';
    AppendInfo(out, info);
    if (look.backgroundAlpha != 0) {
        out += "<path";
        AppendPaint(out, "fill", look.background, look.backgroundAlpha);
        out += " d=\"M0 0h";
        AppendNumber(out, columns);
        out += 'v';
        AppendNumber(out, rows);
        out += "H0z\"/>";
    }
    const std::vector<TModuleRun> runs = DarkModuleRuns(bitmap, look.background);
    if (!runs.empty()) {
        out += "<path";
        AppendPaint(out, "stroke", look.color, look.colorAlpha);
        out += " d=\"";
        AppendRunsPath(out, runs);
        out += "\"/>";
    }
    if (logo != nullptr) {
        const TRect box = OutputLogoRect(static_cast<int>(size.width), static_cast<int>(size.height), logo->width,
                                         logo->height, look.logoRatio);
        AppendLogo(out, *look.scaledLogo, box, static_cast<double>(columns) / size.width,
                   static_cast<double>(rows) / size.height);
    }
    out += "</svg>\n";
    return out;
}

} // namespace plenquor
