#pragma once
// A small part of a workbook read whole through callbacks: its
// relationships, its list of sheets, its styles, its shared strings.
#include "spreadsheet/xml_stream.h"
#include "spreadsheet/workbook_archive.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plenquor {

struct TXmlCallbacks {
    std::function<void(const TXmlName&, const TXmlAttributes&)> start = [](const TXmlName&, const TXmlAttributes&) {};
    std::function<void(const TXmlName&)> end = [](const TXmlName&) {};
    std::function<void(std::string_view)> text = [](std::string_view) {};
};

// Reads `part` of `archive` to its end into `callbacks`. Throws Error as
// TWorkbookArchive::Open and TXmlStream::Feed.
void ReadXmlPart(const TWorkbookArchive& archive, const std::string& part, const TXmlCallbacks& callbacks,
                 std::uint64_t bound = TWorkbookArchive::kLargestPart);

// The part that `target` names from `source` ("xl/workbook.xml" and
// "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml"; "/xl/a.xml" is
// from the archive's root).
std::string PartFrom(std::string_view source, std::string_view target);

} // namespace plenquor
