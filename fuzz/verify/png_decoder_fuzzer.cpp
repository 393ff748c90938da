// Fuzzes verify/'s own PNG reader with arbitrary file bytes.
#include "fuzz/verify/picture_decoders_fuzzer.h"
#include "verify/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plenquor::fuzz::CheckDecoder(plenquor::DecodePng, data, size);
    return 0;
}
