// Decodes arbitrary bytes, splits them into lines and cards, and checks the
// cards' shape.
#include <cstdlib>

#include "fuzz/input/fuzz_input.h"
#include "input/vcard_file_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = plenquor::FuzzLines(data, size);
    if (!lines) return 0;
    for (const std::u16string& line : *lines) {
        if (line.find_first_of(u"\r\n") != std::u16string::npos) std::abort();
    }
    for (const std::u16string& card : plenquor::SplitVcards(*lines)) {
        if (!card.starts_with(u"BEGIN:VCARD") || !card.ends_with(u"\r\n")) std::abort();
        const size_t last_line = card.rfind(u"\r\n", card.size() - 3);
        if (card.compare(last_line == std::u16string::npos ? 0 : last_line + 2, 9, u"END:VCARD") != 0) std::abort();
    }
    return 0;
}
