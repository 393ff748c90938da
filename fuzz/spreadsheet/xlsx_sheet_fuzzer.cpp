// The .xlsx reader on any sheet, shared strings and styles XML, and on any file.
#include "fuzz/spreadsheet/fuzz_workbook.h"

namespace {

// The root relationship leads the reader to xl/workbook.xml, which names sheets A (r1) and B (r2).
constexpr const char* kRootRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
constexpr const char* kWorkbook =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" r:id="r1"/><sheet name="B" r:id="r2"/></sheets></workbook>)";
// Sheet1's target is written relative and sheet2's as an absolute path from the package root, so
// the reader meets both forms; shared strings and styles hang off the same part.
constexpr const char* kWorkbookRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="r2" Type="x/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="r3" Type="x/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="r4" Type="x/styles" Target="styles.xml"/></Relationships>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    if (size == 0) return 0;
    const std::filesystem::path file = fuzz::WorkbookPath(".xlsx");
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        fuzz::WriteBytes(file, rest);
    } else {
        // The sheet, then after a form feed the shared strings, then the styles.
        const std::size_t strings = std::min(rest.find('\f'), rest.size());
        // Both cuts are clamped to rest.size(): with no form feed, e.g. rest "abc", strings =
        // styles = 3, so the sheet takes all three bytes and the shared strings and styles parts
        // come out empty.
        const std::size_t styles = std::min(rest.find('\f', strings + 1), rest.size());
        // The fixed parts go in on every run, so only the sheet1, shared strings and styles XML
        // vary with the input; sheet2 stays an empty worksheet.
        fuzz::WriteZip(file, {{"_rels/.rels", kRootRelationships},
                              {"xl/workbook.xml", kWorkbook},
                              {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                              {"xl/worksheets/sheet1.xml", std::string(rest.substr(0, strings))},
                              {"xl/worksheets/sheet2.xml", "<worksheet/>"},
                              {"xl/sharedStrings.xml", std::string(rest.substr(std::min(strings + 1, rest.size()),
                                                                               styles - std::min(strings + 1, styles)))},
                              {"xl/styles.xml", std::string(rest.substr(std::min(styles + 1, rest.size())))}});
    }
    // Bits 1 and 2 pick the worksheet and column arguments exactly as the .ods target does.
    fuzz::ReadEveryItem(file, TInputKind::kXlsxWorkbook, (data[0] & 2) ? u"2" : u"", (data[0] & 4) ? u"b" : u"2");
    // The per-process file is removed so no workbook stays in the temp folder.
    std::filesystem::remove(file);
    return 0;
}
