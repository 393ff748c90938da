// Reading a text file of 1,000,000 lines (about 20 MB of UTF-8) into items:
// ReadTextLines and the line rules of DosyaEkle, as "Load..." and a drop do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/text_encoding.h"
#include "input/text_file_import.h"

namespace {

constexpr int kLineCount = 1'000'000;

// Writes the input once per run: numbered product lines, some with accented
// letters, some empty, some blank, with CR LF ends.
class InputFile {
public:
    InputFile() {
        folder_ = std::filesystem::temp_directory_path() / ("plenquor-bench-input-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        FFile = folder_ / "items.txt";
        std::ofstream out(FFile, std::ios::binary);
        std::string line;
        for (int i = 0; i < kLineCount; ++i) {
            line = "Product item ";
            line += std::to_string(1'000'000 + i);
            if (i % 7 == 0) line += " caf\xC3\xA9";
            if (i % 50 == 0) line.clear();
            if (i % 101 == 0) line = "   ";
            line += "\r\n";
            out << line;
        }
        out.close();
        size_ = std::filesystem::file_size(FFile);
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& path() const { return FFile; }
    int64_t size() const { return static_cast<int64_t>(size_); }

private:
    std::filesystem::path folder_;
    std::filesystem::path FFile;
    uintmax_t size_ = 0;
};

const InputFile& Input() {
    static const InputFile input;
    return input;
}

void BM_DosyaEkle(benchmark::State& state) {
    const InputFile& input = Input();
    const auto encoding = static_cast<plenquor::TTextEncoding>(state.range(0));
    for (auto _ : state) {
        auto items = plenquor::DosyaEkle(input.path(), encoding);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}
BENCHMARK(BM_DosyaEkle)
    ->ArgName("encoding")
    ->Arg(static_cast<int>(plenquor::TTextEncoding::kUtf8))
    ->Arg(static_cast<int>(plenquor::TTextEncoding::kAutomatic))
    ->Arg(static_cast<int>(plenquor::TTextEncoding::kAnsi))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
