#pragma once
// One item of the list: the text its symbol holds and, when it comes from
// a row of a table, that row, whose cells a file-name template may use.
#include "input/table_row.h"

#include <string>

namespace plenquor {

struct TListItem {
    // An item that is no table row is its text alone.
    TListItem(std::u16string text = {}, TTableRow row = {}) : text(std::move(text)), row(std::move(row)) {}

    std::u16string text;
    TTableRow row;
    // The text is only the start of one too long for any symbol, which its
    // reader did not follow to the end.
    bool cut = false;
};

} // namespace plenquor
