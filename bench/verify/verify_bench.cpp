// Reading a written 1000 x 1000 picture back, as plenquor-batch --verify
// does for every item, beside writing it: a short text (version 1) and a
// long one (version 22), in every format, in pictures per second. For PNG
// also the two halves of the check: decoding, and scaling and scanning,
// and beside the decoding the pixels' data inflated by libdeflate alone,
// the part of the decoding that undoing filters and colours comes on top of.
#include <benchmark/benchmark.h>

#include <libdeflate.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "qr/symbol_data_bytes.h"
#include "render/symbol_picture.h"
#include "verify/picture_check.h"
#include "verify/picture_decoder.h"
#include "verify/scan_scale.h"
#include "verify/symbol_scanner.h"

namespace {

namespace fs = std::filesystem;
using namespace plenquor;

// Made once, on first use, and named with the process id so that concurrent runs get separate
// folders; main removes it after the benchmarks end.
const fs::path& BenchFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("plenquor-bench-verify-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// Pads "Product " with letters chosen by the current length until it reaches `length`. For
// example, length 10 adds 'a'+8 and 'a'+9, giving "Product ij". A length below 8 leaves the prefix
// whole.
std::u16string TextOf(int length) {
    std::u16string text = u"Product ";
    while (static_cast<int>(text.size()) < length) text += static_cast<char16_t>(u'a' + text.size() % 26);
    return text;
}

// Indexed by each benchmark's first argument: AllFormats runs 0 to 5, and the decode, inflate and
// scan benchmarks use only 0, PNG.
constexpr TPictureFormat kFormats[] = {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kGif,
                                       TPictureFormat::kBmp, TPictureFormat::kSvg,  TPictureFormat::kPdf};

// Members initialise in declaration order, so `look` and `text` are ready before `bitmap` is built
// from them, and `file` takes its extension from the state's format index.
struct Item {
    TSymbolLook look = MakeSymbolLook({});
    std::u16string text;
    TRgbImage bitmap;
    fs::path file;

    Item(const benchmark::State& state)
        : text(TextOf(static_cast<int>(state.range(1)))),
          bitmap(MakeModuleBitmap(look, text)),
          file(BenchFolder() / (std::string("picture") + FileExtensionFor(Format(state)))) {}

    static TPictureFormat Format(const benchmark::State& state) { return kFormats[state.range(0)]; }

    // Writes the picture anew and returns the whole file, so the timed loops read bytes from
    // memory, not from disk.
    std::string Bytes() {
        SavePicture(look, bitmap, file);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

void Label(benchmark::State& state) {
    // Label text is the extension without its dot, plus the version: lengths above 100 mean the
    // 400-character, version-22 text.
    state.SetLabel(std::string(FileExtensionFor(Item::Format(state)) + 1) + (state.range(1) > 100 ? " v22" : " v1"));
    state.SetItemsProcessed(state.iterations());
}

void BM_Write(benchmark::State& state) {
    Item item(state);
    TRgbImage picture;
    // One `picture` outlives the loop and is handed to every call.
    for (auto _ : state) SavePicture(item.look, item.bitmap, item.file, TCommit::kReplace, picture);
    Label(state);
}

void BM_Check(benchmark::State& state) {
    Item item(state);
    const std::string bytes = item.Bytes();
    const std::string expected = SymbolDataBytes(item.text, item.look.encoding);
    for (auto _ : state) {
        // Every iteration checks the same bytes; a result that tests true marks the benchmark as
        // failed.
        if (CheckPictureBytes(bytes, Item::Format(state), expected)) state.SkipWithError("the check failed");
    }
    Label(state);
}

void BM_Decode(benchmark::State& state) {
    Item item(state);
    const std::string bytes = item.Bytes();
    for (auto _ : state) benchmark::DoNotOptimize(DecodePicture(bytes, Item::Format(state)));
    Label(state);
}

void BM_ScaleAndScan(benchmark::State& state) {
    Item item(state);
    // Decoding runs once, before the loop, so only choosing the scale, rescaling and scanning are
    // timed.
    const TGrayPicture picture = DecodePicture(item.Bytes(), Item::Format(state));
    for (auto _ : state) {
        const TScanScale scale = ScaleForScanning(picture);
        benchmark::DoNotOptimize(ScanQrSymbols(Rescale(picture, scale, 8 * kTargetModulePixels)));
    }
    Label(state);
}

// The zlib stream of a PNG file: its IDAT chunks' data joined.
std::string IdatData(const std::string& png) {
    std::string data;
    // Reads the big-endian 32-bit number at `at`, the form PNG chunk lengths take.
    const auto u32 = [&](size_t at) {
        return uint32_t{uint8_t(png[at])} << 24 | uint32_t{uint8_t(png[at + 1])} << 16 |
               uint32_t{uint8_t(png[at + 2])} << 8 | uint8_t(png[at + 3]);
    };
    // Chunks start after the 8-byte signature and hold length, type, data and CRC, so the next
    // starts 12 plus the length further on; for example a 13-byte IHDR at 8 puts the next chunk at
    // 33. The loop stops when fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + u32(at))
        if (png.compare(at + 4, 4, "IDAT") == 0) data += png.substr(at + 8, u32(at));
    return data;
}

void BM_InflateWithLibdeflate(benchmark::State& state) {
    Item item(state);
    const std::string idat = IdatData(item.Bytes());
    const TPictureSize size = item.look.OutputSizeFor(item.bitmap);
    // One filter byte plus 3 bytes per pixel for each row: a 1000 x 1000 picture needs 3,001,000
    // bytes.
    std::string pixels(static_cast<size_t>(size.height) * (3 * size.width + 1), '\0');
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        // With no pointer for the actual size, libdeflate succeeds only when the output fills
        // `pixels` exactly.
        if (libdeflate_zlib_decompress(decompressor, idat.data(), idat.size(), pixels.data(), pixels.size(), nullptr) !=
            LIBDEFLATE_SUCCESS)
            state.SkipWithError("libdeflate cannot inflate the data");
    }
    libdeflate_free_decompressor(decompressor);
    Label(state);
}

// Format index, text length: 10 characters give version 1, 400 version 22.
void AllFormats(benchmark::internal::Benchmark* b) {
    // Each of the six formats with both lengths: twelve runs per benchmark.
    for (int format = 0; format < 6; ++format)
        for (int length : {10, 400}) b->Args({format, length});
}

BENCHMARK(BM_Write)->Apply(AllFormats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Apply(AllFormats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Args({0, 10})->Args({0, 400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateWithLibdeflate)->Args({0, 10})->Args({0, 400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleAndScan)->Args({0, 10})->Args({0, 400})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // Errors are ignored, so a file that cannot be removed leaves the exit status unchanged.
    fs::remove_all(BenchFolder(), ignored);
}
