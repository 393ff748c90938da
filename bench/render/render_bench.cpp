// Composing and writing one 1000 x 1000 picture, as every item of a folder
// save does: a version-2 and a version-40 symbol, in each format, with and
// without a logo (a photo-like one and a flat one) and in red, in pictures
// per second. Beside it, in the same run, a bare
// libpng write of the same raster with libpng's default settings.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "render/symbol_renderer.h"

namespace {

namespace fs = std::filesystem;
using plenquor::TRgbImage;
using plenquor::TSizeMode;
using plenquor::TSymbolRenderer;

constexpr int kSide = 1000;

// A folder for the pictures and the logo, removed at the end of the run.
class BenchFolder {
public:
    BenchFolder() {
        FPath = fs::temp_directory_path() / ("plenquor-bench-render-" + std::to_string(::getpid()));
        fs::create_directories(FPath);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    const fs::path& path() const { return FPath; }

private:
    fs::path FPath;
};

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

// 256 x 256 logos: a photo-like colour gradient inside a disc with a
// half-transparent rim, and a flat mark (a red disc around a white square).
enum class LogoKind { kGradient, kFlat };

std::vector<uint8_t> LogoPixels(LogoKind kind) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int dx = x - 128, dy = y - 128;
            const int distance = dx * dx + dy * dy;
            if (kind == LogoKind::kGradient) {
                const int alpha = distance < 110 * 110 ? 255 : distance < 128 * 128 ? 128 : 0;
                rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 160,
                                         static_cast<uint8_t>(alpha)});
            } else if (std::abs(dx) < 50 && std::abs(dy) < 50) {
                rgba.insert(rgba.end(), {255, 255, 255, 255});
            } else if (distance < 120 * 120) {
                rgba.insert(rgba.end(), {200, 30, 40, 255});
            } else {
                rgba.insert(rgba.end(), {0, 0, 0, 0});
            }
        }
    return rgba;
}

fs::path LogoFile(LogoKind kind) {
    const fs::path path = Folder().path() / (kind == LogoKind::kGradient ? "gradient.png" : "flat.png");
    if (fs::exists(path)) return path;
    const std::vector<uint8_t> rgba = LogoPixels(kind);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 256;
    image.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    return path;
}

std::u16string TextOfVersion(int version) {
    // Byte mode at level L: 20 bytes need version 2, 2900 bytes version 40.
    const size_t length = version == 2 ? 20 : 2900;
    std::u16string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + (i * 7) % 26);
    return text;
}

// How the picture looks: a black symbol, the same with either logo, a red symbol.
enum class Look { kPlain, kGradientLogo, kFlatLogo, kRed };

TSymbolRenderer MakeRenderer(int version, Look look) {
    TSymbolRenderer renderer;
    if (look == Look::kRed) renderer.SetQRColor(0x0000FF);
    renderer.UpdateQR(TextOfVersion(version));
    renderer.SetOutputSize(TSizeMode::kFixedSize, kSide, kSide, 10);
    if (look == Look::kGradientLogo) renderer.LogoEkle(LogoFile(LogoKind::kGradient));
    if (look == Look::kFlatLogo) renderer.LogoEkle(LogoFile(LogoKind::kFlat));
    return renderer;
}

void ReportFile(benchmark::State& state, const fs::path& file) {
    state.SetItemsProcessed(state.iterations());
    state.counters["file_kB"] = static_cast<double>(fs::file_size(file)) / 1000.0;
}

// DosyayiKaydet: compose the picture and write it, whole, in the format.
void BM_ComposeAndWrite(benchmark::State& state, const char* extension, int version, Look look) {
    TSymbolRenderer renderer = MakeRenderer(version, look);
    const fs::path file = Folder().path() / (std::string("out") + extension);
    for (auto _ : state) renderer.DosyayiKaydet(file);
    ReportFile(state, file);
}

// libpng with every default (adaptive filters, zlib level 6), the raster
// already composed.
void WriteDefaultPng(const TRgbImage& image, const fs::path& file) {
    FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_init_io(png, out);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.row(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

void BM_LibpngDefaultWrite(benchmark::State& state, int version, Look look) {
    const TRgbImage picture = MakeRenderer(version, look).ComposeOutputPicture();
    const fs::path file = Folder().path() / "default.png";
    for (auto _ : state) WriteDefaultPng(picture, file);
    ReportFile(state, file);
}

void BM_Compose(benchmark::State& state, int version, Look look) {
    const TSymbolRenderer renderer = MakeRenderer(version, look);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.ComposeOutputPicture());
    state.SetItemsProcessed(state.iterations());
}

void RegisterAll() {
    const std::pair<Look, const char*> looks[] = {
        {Look::kPlain, "plain"}, {Look::kGradientLogo, "gradient-logo"}, {Look::kFlatLogo, "flat-logo"}, {Look::kRed, "red"}};
    for (const auto& [look, lookName] : looks) {
        for (const int version : {2, 40}) {
            const std::string suffix = "/v" + std::to_string(version) + "/" + lookName;
            benchmark::RegisterBenchmark(("LibpngDefaultWrite" + suffix).c_str(), BM_LibpngDefaultWrite, version, look)
                ->Unit(benchmark::kMillisecond);
            for (const char* extension : {".png", ".jpg", ".gif", ".bmp"}) {
                benchmark::RegisterBenchmark(("ComposeAndWrite/" + std::string(extension + 1) + suffix).c_str(),
                                             BM_ComposeAndWrite, extension, version, look)
                    ->Unit(benchmark::kMillisecond);
            }
            benchmark::RegisterBenchmark(("ComposeOnly" + suffix).c_str(), BM_Compose, version, look)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// Shows the runs as usual and keeps the PNG ones, to set our writer beside
// libpng's defaults at the end: how many times faster, how large the file.
class PngComparison : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const auto kB = run.counters.find("file_kB");
            FResults[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                              kB != run.counters.end() ? kB->second.value : 0.0};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintTable() const {
        std::printf("\nPNG, 1000 x 1000, compose and write against libpng's default write of the same raster:\n");
        std::printf("%-22s %10s %10s %8s %9s %9s %7s\n", "picture", "ours ms", "libpng ms", "faster", "ours kB",
                    "libpng kB", "size");
        for (const auto& [name, libpng] : FResults) {
            const std::string prefix = "LibpngDefaultWrite/";
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string picture = name.substr(prefix.size());
            const auto ours = FResults.find("ComposeAndWrite/png/" + picture);
            if (ours == FResults.end()) continue;
            std::printf("%-22s %10.3f %10.3f %7.1fx %9.1f %9.1f %6.2fx\n", picture.c_str(), ours->second.time,
                        libpng.time, libpng.time / ours->second.time, ours->second.kB, libpng.kB,
                        ours->second.kB / libpng.kB);
        }
    }

private:
    struct Result {
        double time = 0;
        double kB = 0;
    };
    std::map<std::string, Result> FResults;
};

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    PngComparison reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
