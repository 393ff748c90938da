/*
 * Writes an opaque RGB picture as a PNG byte stream to a sink: the eight-byte signature, an IHDR
 * chunk, one IDAT chunk for each piece CompressPngImageData hands back, then an empty IEND.
 * WriteChunk frames every chunk with its big-endian length and a CRC-32 over type and data.
 * WritePng routes that sink into the atomic file writer.
 */
#include "render/png_writer.h"

#include <libdeflate.h>

#include <array>
#include <string_view>
#include <vector>

namespace plenquor {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    // Most significant byte first: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void WriteChunk(const TByteSink& sink, std::string_view type, const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    PutBigEndian(head, static_cast<uint32_t>(size));
    head.insert(head.end(), type.begin(), type.end());
    // The sum skips the four length bytes and covers only the type, so `type` must be exactly four
    // characters.
    uint32_t crc = libdeflate_crc32(0, head.data() + 4, 4);
    if (size != 0) crc = libdeflate_crc32(crc, data, size);  // a null buffer would restart the sum
    std::vector<uint8_t> tail;
    PutBigEndian(tail, crc);
    sink(head.data(), head.size());
    if (size != 0) sink(data, size);
    sink(tail.data(), tail.size());
}

} // namespace

void EncodePng(const TRgbImage& image, const TByteSink& sink) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    sink(kSignature, sizeof kSignature);

    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(image.width));
    PutBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, deflate, adaptive filters, not interlaced
    WriteChunk(sink, "IHDR", header.data(), header.size());

    // Each compressed piece becomes its own IDAT chunk, written in the order it arrives.
    CompressPngImageData(image, [&](const uint8_t* data, size_t size) { WriteChunk(sink, "IDAT", data, size); });
    // IEND carries no data, so only its length, type and CRC are written.
    WriteChunk(sink, "IEND", nullptr, 0);
}

void WritePng(const TRgbImage& image, TAtomicFileWriter& out) {
    EncodePng(image, [&](const uint8_t* data, size_t size) { out.Write(data, size); });
}

} // namespace plenquor
