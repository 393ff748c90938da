/*
 * Builds the command's item sequence from literal texts and named inputs, then hands the items out
 * one at a time. The constructor reads each input in order and stops before any item is taken when
 * one is unreadable or gives no item. Take then walks the inputs in the same order. It starts a
 * fresh pass over a file or table only when it reaches that input, and drops each input once it is
 * drained. FindItem makes its own passes from the start, so it leaves Take's position alone,
 * except on standard input, where the items it reads ahead wait in the queue that Take drains
 * first.
 */
#include "cli/batch_inputs.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "core/file_io.h"
#include "input/table_stream.h"
#include "input/text_line_file.h"
#include "input/text_line_stream.h"
#include "spreadsheet/table_opening.h"

#include <cerrno>
#include <deque>
#include <utility>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The subject depends on the input: "-" read as text becomes "The standard input", a table or
// workbook becomes "The table" with the quoted name, and anything else becomes "The input" with
// the quoted name. The kind's own reason ends the sentence.
std::string NoItemMessage(const std::string& input, TInputKind kind) {
    const std::string_view reason = InputKindInfo(kind).noItemReason;
    const std::string subject = input == "-" && kind == TInputKind::kText ? "The standard input"
                                : kind == TInputKind::kTable || InputKindInfo(kind).workbook
                                    ? "The table " + Quoted(input)
                                                                           : "The input " + Quoted(input);
    return subject + " holds no item: " + std::string(reason) + ".";
}

} // namespace

// One input: its items held whole (vCard, CSV), its lines or its table's
// rows read in pieces, or its lines or rows read as they come.
struct TBatchInputs::TInput {
    std::vector<std::u16string> items;
    std::size_t next = 0;
    std::unique_ptr<TFileDescriptor> descriptor;
    std::unique_ptr<TTextLineFile> lines;
    std::optional<TTextLineFile::TPass> pass;
    std::unique_ptr<TTableOpening> tableOpening;
    std::unique_ptr<TTableItems> table;
    std::optional<TTableItems::TCursor> rows;
    std::unique_ptr<TTextLineStream> stream;
    std::unique_ptr<TTableStream> tableStream;
    std::deque<TListItem> arrived;  // of the stream, taken already by a look ahead

    // Counts what the first reading checked: a table's rows, a text file's non-empty lines, or the
    // held items. A streamed input has none of these, so it counts 0.
    std::size_t Count() const {
        if (table) return table->Count();
        return lines ? lines->NonEmptyLineCount() : items.size();
    }

    bool Streamed() const { return stream || tableStream; }

    // Reads the stream's next item into `arrived`; false at its end.
    bool ReceiveItem() {
        std::optional<TListItem> item = stream ? stream->Next() : tableStream->Next();
        if (item) arrived.push_back(std::move(*item));
        return item.has_value();
    }
};

namespace {

// Items of standard input looked at ahead of the run, at most.
constexpr std::size_t kItemsLookedAhead = 100;

std::unique_ptr<TFileDescriptor> OpenToReadTwice(const std::string& input) {
    // Read twice, an input must stay put: a pipe or a device would not.
    std::unique_ptr<TFileDescriptor> descriptor = OpenFileToRead(input);
    if (descriptor) return descriptor;
    ThrowReadError(input, ENOENT);
}

} // namespace

TBatchInputs::TBatchInputs(const std::vector<std::string>& texts, const std::vector<std::string>& inputs,
                           TTextEncoding textEncoding, std::istream& standardInput, std::size_t longestItem,
                           const std::optional<TTableLayout>& table) {
    // Literal texts form one input of their own ahead of the named inputs, so Take yields them
    // first.
    if (!texts.empty()) {
        auto given = std::make_unique<TInput>();
        for (const std::string& text : texts) given->items.push_back(FromUtf8(text));
        FCount += given->Count();
        FInputs.push_back(std::move(given));
    }
    for (const std::string& name : inputs) {
        auto input = std::make_unique<TInput>();
        const TInputKind named = name == "-" ? TInputKind::kText : InputKindFor(name);
        const bool workbook = InputKindInfo(named).workbook;
        if (workbook && !table) {
            throw Error("The workbook " + Quoted(name) +
                        " is read as a table: say with --column which of its columns holds the texts.");
        }
        // With a table layout, every named input that is not a workbook is read as a table
        // whatever its extension, while workbooks keep their kind. `table` is set on every path
        // into the table cases, because a workbook without it threw above.
        const TInputKind kind = table && !workbook ? TInputKind::kTable : named;
        const std::string shownName = name == "-" ? "standard input" : name;
        switch (kind) {
        case TInputKind::kXlsxWorkbook:
        case TInputKind::kOdsSpreadsheet:
        case TInputKind::kTable:
            if (name == "-") {
                input->tableStream = std::make_unique<TTableStream>(standardInput, textEncoding, shownName, *table);
                // One item is received up front, so an empty stream fails here just as an empty
                // file does; the item waits in `arrived` for Take.
                if (!input->ReceiveItem()) throw Error(NoItemMessage(name, kind));
                FStreamed = true;
                break;
            }
            input->tableOpening = std::make_unique<TTableOpening>(name, kind, textEncoding, table->worksheet, shownName);
            // The table is opened and counted now, so whatever fails in opening or counting it
            // stops the command before the first file.
            input->table = std::make_unique<TTableItems>(input->tableOpening->Source(), *table, shownName);
            if (const auto warning = input->table->SkippedRowsWarning()) FWarnings.push_back(*warning);
            break;
        case TInputKind::kVCardFile:
        case TInputKind::kVCardCsv: input->items = ReadInputItems(name, kind, textEncoding, FWarnings); break;
        case TInputKind::kText:
            if (name == "-") {
                input->stream = std::make_unique<TTextLineStream>(standardInput, textEncoding, shownName, longestItem);
                if (!input->ReceiveItem()) throw Error(NoItemMessage(name, kind));
                FStreamed = true;
                break;
            }
            input->descriptor = OpenToReadTwice(name);
            input->lines = std::make_unique<TTextLineFile>(input->descriptor->get(), textEncoding, name, longestItem);
            break;
        }
        // Streamed inputs are exempt because their Count is 0 even though one item has already
        // arrived.
        if (!input->Streamed() && input->Count() == 0) throw Error(NoItemMessage(name, kind));
        FCount += input->Count();
        FInputs.push_back(std::move(input));
    }
}

TBatchInputs::~TBatchInputs() = default;

std::optional<std::size_t> TBatchInputs::Count() const {
    if (FStreamed) return std::nullopt;
    return FCount;
}

std::optional<std::u16string> TBatchInputs::FindItem(const std::function<bool(const std::u16string&)>& accept) {
    for (const auto& input : FInputs) {
        // Each file or table gets a new cursor or pass, separate from the one Take holds, so the
        // search always starts at the input's first item.
        if (input->table) {
            TTableItems::TCursor rows = input->table->Items();
            while (std::optional<TListItem> item = rows.Next()) {
                if (accept(item->text)) return item->text;
            }
        } else if (input->lines) {
            TTextLineFile::TPass pass = input->lines->Lines();
            while (std::optional<TListItem> item = pass.Next()) {
                if (accept(item->text)) return std::move(item->text);
            }
        } else if (input->Streamed()) {
            // Reuses queued items first and receives more only past the end of the queue, up to
            // kItemsLookedAhead in all. With 3 items queued, i = 0 to 2 reuse them and i = 3 reads
            // a fourth into the queue. Every item received stays queued, so Take later yields it
            // in order.
            for (std::size_t i = 0; i < kItemsLookedAhead && (i < input->arrived.size() || input->ReceiveItem()); ++i) {
                if (accept(input->arrived[i].text)) return input->arrived[i].text;
            }
        } else {
            for (const std::u16string& item : input->items) {
                if (accept(item)) return item;
            }
        }
    }
    return std::nullopt;
}

std::optional<TListItem> TBatchInputs::Take() {
    while (FInput < FInputs.size()) {
        TInput& input = *FInputs[FInput];
        if (input.table) {
            // The cursor is created on the first Take that reaches this input, so the second
            // reading of it starts only then.
            if (!input.rows) input.rows = input.table->Items();
            if (std::optional<TListItem> item = input.rows->Next()) return item;
        } else if (input.lines) {
            if (!input.pass) input.pass = input.lines->Lines();
            if (std::optional<TListItem> item = input.pass->Next()) return item;
        } else if (input.Streamed()) {
            // Items queued by FindItem leave before anything new is read, which keeps the stream's
            // order.
            if (!input.arrived.empty() || input.ReceiveItem()) {
                TListItem item = std::move(input.arrived.front());
                input.arrived.pop_front();
                return item;
            }
            // Rows without text are known only once a table as it comes has ended.
            if (input.tableStream) {
                if (const auto warning = input.tableStream->SkippedRowsWarning()) FWarnings.push_back(*warning);
            }
        } else if (input.next < input.items.size()) {
            // Moving the text out and leaving an empty string frees each held item as soon as it
            // is taken.
            return TListItem{std::exchange(input.items[input.next++], {}), {}};
        }
        // A finished input frees what it held.
        FInputs[FInput].reset();
        ++FInput;
    }
    return std::nullopt;
}

} // namespace plenquor
