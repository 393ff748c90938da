/*
 * Hands out a streamed table's items one at a time: a CSV row reader over the stream's pieces
 * feeds TTableReading, which decides which rows give items and checks the columns.
 */
#include "input/table_stream.h"

#include "input/stream_pieces.h"

#include <memory>

namespace plenquor {

TTableStream::TTableStream(std::istream& in, TTextEncoding encoding, const std::string& source,
                           const TTableLayout& layout)
    : FSource(source),
      FTextColumn(layout.textColumn),
      FReading(std::make_unique<TCsvTableRows>(std::make_unique<TStreamPieces>(in, encoding, source),
                                               layout.delimiter, layout.longestCell),
               layout, source) {}

std::optional<TListItem> TTableStream::Next() {
    std::optional<std::vector<std::u16string>> cells;
    while ((cells = FReading.NextRow()) && !FReading.GivesItem(*cells)) FSkipped.Add(FReading);
    if (!FChecked) {
        FReading.RequireColumns();
        FChecked = true;
    }
    if (!cells) return std::nullopt;
    return FReading.Item(std::move(*cells));
}

std::optional<std::string> TTableStream::SkippedRowsWarning() const { return FSkipped.Warning(FSource, FTextColumn); }

} // namespace plenquor
