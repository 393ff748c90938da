/*
 * Writes a PNG file to a sink piece by piece: the signature, an IHDR chunk, a pHYs chunk when a
 * density is given, the IDAT chunks, then IEND. Every chunk goes through WriteChunk, which frames
 * it with its length and the CRC-32 of type and data. The image data itself comes from
 * CompressPngImageData. The TRgbImage overloads wrap the image in TImageRows, and WritePng adapts
 * a TByteSink to the sink.
 */
#include "render/png/png_writer.h"

#include "render/resolution.h"

#include <libdeflate.h>

#include <algorithm>
#include <string_view>

namespace plenquor {
namespace {

// Most significant byte first, as PNG stores every number; 300 becomes 00 00 01 2C.
void PutBigEndian(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void WriteChunk(const TPngByteSink& sink, std::string_view type, const uint8_t* data, size_t size) {
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    std::copy(type.begin(), type.end(), head + 4);
    // The CRC covers the four type bytes but not the length.
    uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (size != 0) crc = libdeflate_crc32(crc, data, size);  // a null buffer would restart the sum
    uint8_t tail[4];
    PutBigEndian(tail, crc);
    sink(head, sizeof head);
    if (size != 0) sink(data, size);
    sink(tail, sizeof tail);
}

} // namespace

void EncodePng(TPictureRows& rows, const TPngByteSink& sink, int dotsPerInch) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    sink(kSignature, sizeof kSignature);

    // 8 bits, truecolour, deflate, adaptive filters, not interlaced.
    uint8_t header[13] = {0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 0};
    PutBigEndian(header, static_cast<uint32_t>(rows.Width()));
    PutBigEndian(header + 4, static_cast<uint32_t>(rows.Height()));
    WriteChunk(sink, "IHDR", header, sizeof header);
    // PNG needs pHYs before the first IDAT, so it is written here, after IHDR.
    if (dotsPerInch != 0) {
        // Pixels per metre both ways, the unit being the metre.
        uint8_t density[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
        PutBigEndian(density, PixelsPerMetre(dotsPerInch));
        PutBigEndian(density + 4, PixelsPerMetre(dotsPerInch));
        WriteChunk(sink, "pHYs", density, sizeof density);
    }

    // Each piece the compressor drains becomes its own IDAT chunk, so a large picture gives
    // several.
    CompressPngImageData(rows, [&](const uint8_t* data, size_t size) { WriteChunk(sink, "IDAT", data, size); });
    WriteChunk(sink, "IEND", nullptr, 0);
}

void EncodePng(const TRgbImage& image, const TPngByteSink& sink, int dotsPerInch) {
    TImageRows rows(image);
    EncodePng(rows, sink, dotsPerInch);
}

void WritePng(TPictureRows& rows, TByteSink& out, int dotsPerInch) {
    EncodePng(rows, [&](const uint8_t* data, size_t size) { out.Write(data, size); }, dotsPerInch);
}

void WritePng(const TRgbImage& image, TByteSink& out, int dotsPerInch) {
    TImageRows rows(image);
    WritePng(rows, out, dotsPerInch);
}

} // namespace plenquor
