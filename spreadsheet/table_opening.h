#pragma once
// A table file of any kind, delimited text or a workbook's sheet, open to
// be read from its start as often as asked: the one way both programs
// open a table.
#include "core/file_io.h"
#include "core/text_encoding.h"
#include "input/input_kind.h"
#include "input/table_items.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plenquor {

// The kind a table file is read as: a workbook by its extension (.xlsx,
// .ods), delimited text otherwise.
TInputKind TableKindFor(const std::filesystem::path& file);

class TTableOpening {
public:
    // Opens `file`, read as `kind` (TableKindFor), delimited text decoded
    // in `encoding`, a workbook's sheet `worksheet` (empty: the first);
    // `shown` names it in messages. Throws FileError when there is no such
    // file or it cannot be read, Error when it is no table this reads (or
    // has no such sheet), DecodingError as text decoding does.
    TTableOpening(const std::filesystem::path& file, TInputKind kind, TTextEncoding encoding,
                  const std::u16string& worksheet, const std::string& shown);
    ~TTableOpening();

    const TTableSource& Source() const { return *FSource; }

    // The names of a workbook's sheets, in order; none for delimited text.
    std::vector<std::u16string> SheetNames() const;

private:
    std::unique_ptr<TFileDescriptor> FDescriptor;  // of delimited text
    std::unique_ptr<TTableSource> FSource;
};

} // namespace plenquor
