// The .ods reader on any content XML, and on any file.
#include "fuzz/spreadsheet/fuzz_workbook.h"

// Bits 1 and 2 of the first byte choose the sheet ("2" or empty) and the column ("b" or "2"),
// apart from bit 0's packing choice.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    if (size == 0) return 0;
    const std::filesystem::path file = fuzz::WorkbookPath(".ods");
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        fuzz::WriteBytes(file, rest);
    } else {
        fuzz::WriteZip(file, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                              {"content.xml", std::string(rest)}});
    }
    fuzz::ReadEveryItem(file, TInputKind::kOdsSpreadsheet, (data[0] & 2) ? u"2" : u"", (data[0] & 4) ? u"b" : u"2");
    // WorkbookPath reuses one name per process, so each run removes its file.
    std::filesystem::remove(file);
    return 0;
}
