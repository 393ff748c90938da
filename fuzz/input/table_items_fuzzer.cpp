// Fuzzes the items of a table. The first byte picks the delimiter, whether
// the first row is a header and which column holds the text (a number or the
// name "b"); the rest is the table (fuzz_text.h). Properties: a refusal is an
// Error; the items read are as many as Count says, none of them empty; the
// skipped rows are told exactly when some rows gave no item.
#include "core/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "input/table_items.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    if (size == 0) return 0;
    constexpr char16_t kDelimiters[] = {u',', u';', u'\t', u'|'};
    constexpr const char16_t* kColumns[] = {u"1", u"2", u"3", u"b", u" B ", u"0", u"x", u"12"};
    TTableLayout layout;
    layout.delimiter = kDelimiters[data[0] & 3];
    layout.hasHeader = (data[0] & 4) != 0;
    layout.textColumn = kColumns[(data[0] >> 3) & 7];
    if (data[0] & 0x40) layout.otherColumns.push_back(u"2");
    const std::u16string text = fuzz::TextFromBytes(data + 1, size - 1);

    const TWholeTableText whole(text);
    std::optional<TTableItems> table;
    try {
        table.emplace(whole, layout, "fuzz.csv");
    } catch (const Error&) {
        return 0;
    }
    std::size_t count = 0;
    auto cursor = table->Items();
    while (const auto item = cursor.Next()) {
        fuzz::Require(!item->text.empty());
        fuzz::Require(item->row.Cell(layout.textColumn) == item->text);
        ++count;
    }
    fuzz::Require(count == table->Count());
    std::size_t rowCount = 0;
    TCsvRows rows(text, layout.delimiter);
    while (rows.Next()) ++rowCount;
    if (layout.hasHeader && rowCount > 0) --rowCount;
    fuzz::Require(table->SkippedRowsWarning().has_value() == (rowCount > count));
    return 0;
}
