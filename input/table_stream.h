#pragma once
// A table read once, as it comes (standard input): each row that gives an
// item is handed out as soon as it is whole, and nothing is kept but the
// piece and the row on their way, so a table without end costs no more than
// its longest row, its cells cut as TTableItems cuts them. Its decoding is
// decided on what has arrived (TStreamPieces), and its columns are checked
// on the rows that have arrived by its first item: its end cannot be
// awaited.
#include "core/text_encoding.h"
#include "input/list_item.h"
#include "input/table_reading.h"

#include <istream>
#include <optional>
#include <string>

namespace plenquor {

class TTableStream {
public:
    // `in` must outlive the object; `source` names the table in messages.
    // Waits for the header row, if the layout has one.
    TTableStream(std::istream& in, TTextEncoding encoding, const std::string& source, const TTableLayout& layout);

    // The next item, waiting for it; nothing after the last. Throws Error
    // as TTableItems does, the columns checked once the first item (or the
    // end) has arrived, and DecodingError as TStreamPieces does.
    std::optional<TListItem> Next();

    // The rows passed over so far because their text cell is empty or
    // missing, as TTableItems::SkippedRowsWarning tells them.
    std::optional<std::string> SkippedRowsWarning() const;

private:
    std::string FSource;
    std::u16string FTextColumn;
    TTableReading FReading;
    TSkippedRows FSkipped;
    bool FChecked = false;
};

} // namespace plenquor
