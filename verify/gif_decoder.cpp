#include "verify/gif_decoder.h"

#include "verify/picture_decode_error.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace plenquor {
namespace {

struct Source {
    std::string_view bytes;
    size_t offset = 0;
};

// giflib's reader: a short count tells it the file ended.
int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    const size_t taken = std::min(static_cast<size_t>(count), source->bytes.size() - source->offset);
    std::memcpy(out, source->bytes.data() + source->offset, taken);
    source->offset += taken;
    return static_cast<int>(taken);
}

[[noreturn]] void Fail(const std::string& reason) { FailDecoding("GIF", reason); }

// giflib's reason, or the plain one when it failed for want of bytes.
[[noreturn]] void FailWith(const Source& source, int error) {
    if (source.offset == source.bytes.size()) Fail("the file ends early");
    const char* text = GifErrorString(error);
    Fail(text != nullptr ? text : "giflib error " + std::to_string(error));
}

[[noreturn]] void FailReading(GifFileType* gif) { FailWith(*static_cast<const Source*>(gif->UserData), gif->Error); }

struct OpenGif {
    GifFileType* gif = nullptr;
    ~OpenGif() {
        if (gif != nullptr) DGifCloseFile(gif, nullptr);
    }
};

// Moves to the first frame's descriptor; DGifGetImageDesc has read it then.
void SeekFirstFrame(GifFileType* gif) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) FailReading(gif);
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) FailReading(gif);
            return;
        }
        if (type == TERMINATE_RECORD_TYPE) Fail("the file holds no picture");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) FailReading(gif);
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) FailReading(gif);
        }
    }
}

// The rows in the order an interlaced frame stores them.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    return order;
}

} // namespace

TGrayPicture DecodeGif(std::string_view bytes) {
    Source source{bytes};
    int error = 0;
    OpenGif open;
    open.gif = DGifOpen(&source, ReadBytes, &error);
    if (open.gif == nullptr) FailWith(source, error);
    GifFileType* gif = open.gif;
    SeekFirstFrame(gif);

    const GifImageDesc& frame = gif->Image;
    RequireDecodableSize(frame.Width, frame.Height, "GIF");
    const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr) Fail("the file has no colour table");
    // Indices beyond the table read as white, as the background.
    std::array<uint8_t, 256> grayOfIndex;
    grayOfIndex.fill(255);
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        grayOfIndex[i] = GrayOf(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);

    TGrayPicture picture;
    picture.width = frame.Width;
    picture.height = frame.Height;
    // An interlaced frame fills rows out of order, so it takes its memory at
    // once, as much as its data can fill (a code of at least 3 bits stands
    // for at most 4096 pixels); a plain one grows row by row, so a file cut
    // short costs little.
    if (frame.Interlace) {
        RequireDataFor(uint64_t(frame.Width) * frame.Height, bytes.size(), 4096 * 8 / 3, "GIF");
        picture.pixels.resize(static_cast<size_t>(frame.Width) * frame.Height);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    for (int y : RowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) FailReading(gif);
        if (!frame.Interlace) picture.pixels.resize(static_cast<size_t>(frame.Width) * (y + 1));
        uint8_t* out = picture.row(y);
        for (int x = 0; x < frame.Width; ++x) out[x] = grayOfIndex[line[static_cast<size_t>(x)]];
    }
    return picture;
}

} // namespace plenquor
