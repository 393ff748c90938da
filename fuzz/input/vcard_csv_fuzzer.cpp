// Decodes arbitrary bytes and reads every line as a CSV contact; checks that
// each card has its thirteen lines and that writing the fields and reading
// them back gives the same card (a line break inside a field may come back
// as another kind of line break, which the card escapes alike).
#include <algorithm>
#include "fuzz/fuzz_check.h"
#include "fuzz/input/fuzz_input.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_csv_writer.h"
#include "input/vcard_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = plenquor::FuzzLines(data, size);
    if (!lines) return 0;
    for (const std::u16string& line : *lines) {
        const plenquor::TVCardFields fields = plenquor::ReadCsvFields(line);
        const std::u16string card = plenquor::VCardPayload(fields);
        plenquor::fuzz::Require(std::count(card.begin(), card.end(), u'\r') == 12);
        plenquor::fuzz::Require(plenquor::VCardPayload(plenquor::ReadCsvFields(plenquor::CsvLineFromFields(fields))) ==
                                card);
    }
    return 0;
}
