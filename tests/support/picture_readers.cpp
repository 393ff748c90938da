/*
 * Decodes picture files into DecodedPicture: 8-bit RGB rows from top to bottom, plus the
 * properties each file states. PNG goes through libpng, JPEG through libjpeg and GIF through
 * giflib, while BMP is parsed here. libpng and libjpeg report errors through callbacks that throw,
 * and each reader's catch block frees the library's state before rethrowing. ReadPictureFile picks
 * a reader from the file's first bytes. WriteTestPng writes pixel arrays as PNG input for other
 * tests.
 */
#include "tests/support/picture_readers.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace plenquor::testing {
namespace {

// This reads the whole file in binary mode, so no line-ending translation alters the bytes.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libpng requires its error callback never to return. Throwing, instead of using longjmp, lets
// ReadPngFile's catch block free the read structures.
[[noreturn]] void PngFailure(png_structp, png_const_charp message) { throw std::runtime_error(message); }

// This is an in-memory cursor over the slurped bytes, reached through png_get_io_ptr.
struct PngSource {
    const std::string* bytes;
    size_t offset = 0;
};

void PngRead(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // A read past the end throws instead of returning fewer bytes, since libpng expects exactly
    // length bytes.
    if (source->offset + length > source->bytes->size()) throw std::runtime_error("PNG file is truncated");
    std::copy_n(source->bytes->data() + source->offset, length, out);
    source->offset += length;
}

// This reads BMP header fields as little-endian, so the bytes 0x36 0x00 give 54.
uint32_t U16(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// The marker of the first start-of-frame segment of a JPEG stream.
int FirstFrameMarker(const std::string& bytes) {
    // The search starts after the two-byte start marker. Each segment is 0xFF, a marker, and a
    // big-endian length that counts its own two bytes, so FF E0 00 10 at offset 2 moves the search
    // to 2+2+16 = 20. Any byte other than 0xFF where a segment should begin ends the search with
    // -1.
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return -1;
        const int marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return marker;
        const size_t length = static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]);
        at += 2 + length;
    }
    return -1;
}

} // namespace

// Pixels are packed three bytes each, row-major, with red in the low byte, so R 0x10, G 0x20, B
// 0x30 give 0x00302010.
uint32_t DecodedPicture::PixelAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return rgb[at] | static_cast<uint32_t>(rgb[at + 1]) << 8 | static_cast<uint32_t>(rgb[at + 2]) << 16;
}

// The set counts each packed colour once, however many pixels share it.
size_t DecodedPicture::DistinctColors() const {
    std::set<uint32_t> colors;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colors.insert(PixelAt(x, y));
    return colors.size();
}

GrayImage DecodedPicture::Gray() const {
    GrayImage gray{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (size_t i = 0; i < gray.pixels.size(); ++i) {
        // These are integer luma weights out of 1000, so pure red 255 gives 255*299/1000 = 76.
        gray.pixels[i] = static_cast<uint8_t>((rgb[3 * i] * 299 + rgb[3 * i + 1] * 587 + rgb[3 * i + 2] * 114) / 1000);
    }
    return gray;
}

DecodedPicture ReadPngFile(const std::filesystem::path& file) {
    const std::string bytes = Slurp(file);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailure, nullptr);
    png_infop info = png_create_info_struct(png);
    DecodedPicture picture;
    try {
        PngSource source{&bytes};
        png_set_read_fn(png, &source, PngRead);
        png_read_info(png, info);
        picture.width = static_cast<int>(png_get_image_width(png, info));
        picture.height = static_cast<int>(png_get_image_height(png, info));
        picture.pngColorType = png_get_color_type(png, info);
        picture.pngBitDepth = png_get_bit_depth(png, info);
        picture.pngInterlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        png_uint_32 resolutionX = 0, resolutionY = 0;
        int unit = 0;
        // Resolution is kept only when pHYs is in metres and square; otherwise pngPixelsPerMetre
        // stays 0.
        if (png_get_pHYs(png, info, &resolutionX, &resolutionY, &unit) != 0 && unit == PNG_RESOLUTION_METER &&
            resolutionX == resolutionY) {
            picture.pngPixelsPerMetre = resolutionX;
        }
        // Alpha is decided from the colour type as the file states it. If a transparency chunk
        // made png_set_expand add alpha to a file without an alpha type, png_set_strip_alpha
        // removes it again, so the row layout always matches channels.
        const bool withAlpha = (picture.pngColorType & PNG_COLOR_MASK_ALPHA) != 0;
        // Together these transforms turn palette, low-depth, 16-bit and gray images into 8-bit RGB
        // or RGBA.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        if (!withAlpha) png_set_strip_alpha(png);
        // The transforms take effect only after this update, which must come before the rows are
        // read.
        png_read_update_info(png, info);
        const size_t channels = withAlpha ? 4 : 3;
        const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
        std::vector<uint8_t> samples(pixels * channels);
        for (int y = 0; y < picture.height; ++y) png_read_row(png, samples.data() + static_cast<size_t>(y) * picture.width * channels, nullptr);
        png_read_end(png, nullptr);
        // The interleaved RGBA samples are split into the rgb buffer and the separate alpha
        // buffer.
        if (withAlpha) {
            picture.rgb.resize(pixels * 3);
            picture.alpha.resize(pixels);
            for (size_t i = 0; i < pixels; ++i) {
                std::copy_n(&samples[4 * i], 3, &picture.rgb[3 * i]);
                picture.alpha[i] = samples[4 * i + 3];
            }
        } else {
            picture.rgb = std::move(samples);
        }
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

DecodedPicture ReadJpegFile(const std::filesystem::path& file) {
    const std::string bytes = Slurp(file);
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    // A capture-free lambda converts to the plain function pointer that libjpeg expects.
    // format_message renders the library's text for the failing code.
    errors.error_exit = [](j_common_ptr c) {
        char message[JMSG_LENGTH_MAX];
        (*c->err->format_message)(c, message);
        throw std::runtime_error(message);
    };
    DecodedPicture picture;
    // The error manager is set before the create call, so a failure inside it already throws.
    jpeg_create_decompress(&cinfo);
    try {
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        picture.jpegProgressive = cinfo.progressive_mode;
        picture.jpegComponents = cinfo.num_components;
        // Baseline comes from the file's own first frame marker, found by FirstFrameMarker and
        // compared with 0xC0.
        picture.jpegBaseline = FirstFrameMarker(bytes) == 0xC0;
        // Without a JFIF marker, the density fields keep their defaults, and jpegDensityUnit stays
        // -1.
        if (cinfo.saw_JFIF_marker) {
            picture.jpegDensityUnit = cinfo.density_unit;
            picture.jpegDensityX = cinfo.X_density;
            picture.jpegDensityY = cinfo.Y_density;
        }
        // Asking for RGB output makes libjpeg convert one-component files too, so every row is
        // width*3 bytes.
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        picture.width = static_cast<int>(cinfo.output_width);
        picture.height = static_cast<int>(cinfo.output_height);
        picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
        // output_scanline advances with each call, so each row is written into its own place.
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = picture.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * picture.width * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
    } catch (...) {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

DecodedPicture ReadGifFile(const std::filesystem::path& file) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (gif == nullptr) throw std::runtime_error(GifErrorString(error));
    // This frees the GIF handle on every way out, including the throws below.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> owner(gif, [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    if (DGifSlurp(gif) != GIF_OK) throw std::runtime_error(GifErrorString(gif->Error));
    if (gif->ImageCount < 1) throw std::runtime_error("GIF file has no frame");
    const SavedImage& frame = gif->SavedImages[0];
    // A palette of the frame's own takes precedence over the global one.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (map == nullptr) throw std::runtime_error("GIF file has no palette");
    DecodedPicture picture;
    // Only the first frame is decoded, sized by the logical screen, and each raster byte is looked
    // up in the chosen palette.
    picture.width = gif->SWidth;
    picture.height = gif->SHeight;
    picture.gifFrames = gif->ImageCount;
    picture.gifPaletteSize = map->ColorCount;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < static_cast<size_t>(picture.width) * picture.height; ++i) {
        const GifColorType& c = map->Colors[frame.RasterBits[i]];
        picture.rgb[3 * i] = c.Red;
        picture.rgb[3 * i + 1] = c.Green;
        picture.rgb[3 * i + 2] = c.Blue;
    }
    return picture;
}

DecodedPicture ReadBmpFile(const std::filesystem::path& file) {
    const std::string bytes = Slurp(file);
    // 54 bytes is the size of the 14-byte file header plus the 40-byte info header, and the stated
    // file size must equal the real one.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') throw std::runtime_error("not a BMP file");
    if (U32(bytes, 2) != bytes.size()) throw std::runtime_error("BMP file size field is wrong");
    DecodedPicture picture;
    const uint32_t offset = U32(bytes, 10);
    picture.width = static_cast<int>(U32(bytes, 18));
    const int32_t height = static_cast<int32_t>(U32(bytes, 22));
    // A negative height marks rows stored top-down; its magnitude is the picture's height.
    picture.height = height < 0 ? -height : height;
    picture.bmpBitsPerPixel = static_cast<int>(U16(bytes, 28));
    picture.bmpCompression = static_cast<int>(U32(bytes, 30));
    picture.bmpPixelsPerMetreX = U32(bytes, 38);
    picture.bmpPixelsPerMetreY = U32(bytes, 42);
    // Depths other than 24 bits return the header fields with rgb left empty.
    if (picture.bmpBitsPerPixel != 24) return picture;
    // Stored rows are padded to a multiple of 4 bytes, so a width of 5 takes 15 bytes and is
    // padded to 16.
    const size_t rowSize = (static_cast<size_t>(picture.width) * 3 + 3) / 4 * 4;
    if (offset + rowSize * picture.height > bytes.size()) throw std::runtime_error("BMP file is truncated");
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        // Bottom-up files store the picture's top row last.
        const int stored = height < 0 ? y : picture.height - 1 - y;
        const char* in = bytes.data() + offset + rowSize * stored;
        for (int x = 0; x < picture.width; ++x) {
            // Stored bytes are in blue, green, red order and are swapped into RGB here.
            picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3] = static_cast<uint8_t>(in[3 * x + 2]);
            picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + 1] = static_cast<uint8_t>(in[3 * x + 1]);
            picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + 2] = static_cast<uint8_t>(in[3 * x]);
        }
    }
    return picture;
}

DecodedPicture ReadPictureFile(const std::filesystem::path& file) {
    // The checks run in order on the first four bytes, and a file shorter than that matches none
    // of them and throws.
    const std::string head = Slurp(file).substr(0, 4);
    if (head.rfind("\x89PNG", 0) == 0) return ReadPngFile(file);
    if (head.rfind("\xFF\xD8", 0) == 0) return ReadJpegFile(file);
    if (head.rfind("GIF8", 0) == 0) return ReadGifFile(file);
    if (head.rfind("BM", 0) == 0) return ReadBmpFile(file);
    throw std::runtime_error("unknown picture format in " + file.string());
}

void WriteTestPng(const std::filesystem::path& file, int width, int height, int channels,
                  const std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // Any channel count other than 1 or 3 is written as RGBA. The size check then throws before
    // anything is written.
    image.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    if (pixels.size() != static_cast<size_t>(width) * height * channels) throw std::runtime_error("wrong pixel count");
    // Row stride 0 tells libpng the rows are packed with no gap between them.
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("cannot write test logo: ") + image.message);
    }
}

} // namespace plenquor::testing
