// Encodes per second of TQRSymbol::Encode, as the programs make their
// symbols, against libqrencode on the same texts, both in byte mode at
// error correction level L, with no quiet zone.
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <string>

#include "qr/qr_symbol.h"

namespace {

// Lower-case letters, digits and punctuation: byte mode for both encoders.
std::string Text(size_t length) {
    const std::string pattern = "https://example.com/item?id=4711&lot=b7-q&name=plenquor;";
    std::string text;
    while (text.size() < length) text += pattern;
    text.resize(length);
    return text;
}

void BM_Plenquor(benchmark::State& state) {
    const std::string bytes = Text(static_cast<size_t>(state.range(0)));
    const std::u16string text(bytes.begin(), bytes.end());
    int version = 0;
    for (auto _ : state) {
        const plenquor::TQRSymbol symbol = plenquor::TQRSymbol::Encode(text, plenquor::qrAuto, 0);
        version = symbol.Version();
        benchmark::DoNotOptimize(&symbol.ModuleRow(0));
    }
    state.counters["version"] = version;
    state.counters["encodes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Libqrencode(benchmark::State& state) {
    const std::string text = Text(static_cast<size_t>(state.range(0)));
    int version = 0;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L);
        version = code->version;
        benchmark::DoNotOptimize(code->data);
        QRcode_free(code);
    }
    state.counters["version"] = version;
    state.counters["encodes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Plenquor)->Arg(20)->Arg(270)->Arg(2900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libqrencode)->Arg(20)->Arg(270)->Arg(2900)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
