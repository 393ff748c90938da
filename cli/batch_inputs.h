#pragma once
// The items of plenquor-batch's inputs, read as the desktop program reads
// such files.
#include "core/text_encoding.h"
#include "input/input_kind.h"
#include "input/list_item.h"
#include "input/table_items.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plenquor {

// Every input read, in order, before anything is written: an unreadable
// input stops the command before the first file. Text and table inputs,
// which may hold millions of lines, are read twice: once here to check and
// count them, and once more, in pieces, as the run takes their items, so
// memory does not grow with them. Standard input is read once, as it comes:
// the run takes each line or row as soon as it has arrived, and nothing of
// it is kept aside, so that a stream without end costs neither memory nor
// disk. vCard and contact CSV inputs are read whole.
class TBatchInputs {
public:
    // `texts` are items of their own, before every input's. Reads every
    // input; "-" reads `standardInput` (as text lines, or as a
    // table), up to its first item. `textEncoding` (text_encoding.h) decodes every input,
    // text, vCard and CSV alike (automatic: as the desktop imports them;
    // for standard input, decided on what has arrived by its first line).
    // An item of more than `longestItem` UTF-16 units is not read to its
    // end (TListItem::cut). Throws FileError or DecodingError naming the
    // input, and Error naming an input that gives no item, which is surely
    // not what was meant. With `table`, every input is a table laid out so
    // (TTableFile, or TTableStream for standard input); a column it lacks
    // throws Error naming it.
    TBatchInputs(const std::vector<std::string>& texts, const std::vector<std::string>& inputs,
                 TTextEncoding textEncoding, std::istream& standardInput, std::size_t longestItem,
                 const std::optional<TTableLayout>& table = std::nullopt);
    ~TBatchInputs();
    TBatchInputs(const TBatchInputs&) = delete;
    TBatchInputs& operator=(const TBatchInputs&) = delete;

    // How many items there are; nothing when standard input is read as it
    // comes, whose end is not known before it is there.
    std::optional<std::size_t> Count() const;

    // What the reading found doubtful but took (a vCard file's last card
    // without its end line, table rows without text), one sentence each,
    // since the last call. A table read as it comes knows its rows without
    // text only at its end: ask again when the items are over.
    std::vector<std::string> TakeWarnings() { return std::exchange(FWarnings, {}); }

    // The first item from the start for which `accept` is true, or nothing.
    // In standard input it looks only at the first few items, which are
    // kept for Take.
    std::optional<std::u16string> FindItem(const std::function<bool(const std::u16string&)>& accept);

    // The next item, or nothing after the last. Throws FileError when a
    // text input can no longer be read, DecodingError when standard input
    // brings what its strict decoding refuses.
    std::optional<TListItem> Take();

private:
    struct TInput;

    std::vector<std::unique_ptr<TInput>> FInputs;
    std::size_t FCount = 0;
    bool FStreamed = false;  // standard input is among the inputs: FCount counts the others
    std::vector<std::string> FWarnings;
    std::size_t FInput = 0;  // the input Take reads from
};

} // namespace plenquor
