// Decodes arbitrary bytes, splits them into lines and cards, and checks the
// cards' shape.
#include "fuzz/fuzz_check.h"
#include "fuzz/input/fuzz_input.h"
#include "input/vcard_file_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = plenquor::FuzzLines(data, size);
    if (!lines) return 0;
    for (const std::u16string& line : *lines) {
        plenquor::fuzz::Require(line.find_first_of(u"\r\n") == std::u16string::npos);
    }
    for (const std::u16string& card : plenquor::SplitVCards(*lines)) {
        plenquor::fuzz::Require(card.starts_with(u"BEGIN:VCARD") && card.ends_with(u"\r\n"));
        const size_t last_line = card.rfind(u"\r\n", card.size() - 3);
        plenquor::fuzz::Require(card.compare(last_line == std::u16string::npos ? 0 : last_line + 2, 9, u"END:VCARD") == 0);
    }
    return 0;
}
