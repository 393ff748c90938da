// Reading a written 1000 x 1000 picture back, as plenquor-batch --verify
// does for every item, beside writing it: a short text (version 1) and a
// long one (version 22), in every format, in pictures per second. For PNG
// also the two halves of the check: decoding, and scaling and scanning.
#include <benchmark/benchmark.h>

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

const fs::path& BenchFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("plenquor-bench-verify-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

std::u16string TextOf(int length) {
    std::u16string text = u"Product ";
    while (static_cast<int>(text.size()) < length) text += static_cast<char16_t>(u'a' + text.size() % 26);
    return text;
}

constexpr TPictureFormat kFormats[] = {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kGif,
                                       TPictureFormat::kBmp, TPictureFormat::kSvg,  TPictureFormat::kPdf};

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

    std::string Bytes() {
        SavePicture(look, bitmap, file);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

void Label(benchmark::State& state) {
    state.SetLabel(std::string(FileExtensionFor(Item::Format(state)) + 1) + (state.range(1) > 100 ? " v22" : " v1"));
    state.SetItemsProcessed(state.iterations());
}

void BM_Write(benchmark::State& state) {
    Item item(state);
    TRgbImage picture;
    for (auto _ : state) SavePicture(item.look, item.bitmap, item.file, TCommit::kReplace, picture);
    Label(state);
}

void BM_Check(benchmark::State& state) {
    Item item(state);
    const std::string bytes = item.Bytes();
    const std::string expected = SymbolDataBytes(item.text, item.look.encoding);
    for (auto _ : state) {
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
    const TGrayPicture picture = DecodePicture(item.Bytes(), Item::Format(state));
    for (auto _ : state) {
        const TScanScale scale = ScaleForScanning(picture);
        benchmark::DoNotOptimize(ScanQrSymbols(Rescale(picture, scale, 8 * kTargetModulePixels)));
    }
    Label(state);
}

// Format index, text length: 10 characters give version 1, 400 version 22.
void AllFormats(benchmark::internal::Benchmark* b) {
    for (int format = 0; format < 6; ++format)
        for (int length : {10, 400}) b->Args({format, length});
}

BENCHMARK(BM_Write)->Apply(AllFormats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Apply(AllFormats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Args({0, 10})->Args({0, 400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleAndScan)->Args({0, 10})->Args({0, 400})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
}
