#pragma once
// The items of plenquor-batch's inputs, read as the desktop program reads
// such files.
#include "core/text_encoding.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

// What an input file holds, by its extension (any letter case).
enum class TInputKind {
    kText,       // one item per non-empty line
    kVCardFile,  // ".vcf": one item per card
    kVCardCsv,   // ".csv": one vCard per row
};

TInputKind InputKindForFile(const std::filesystem::path& file);

// Every input read, in order, before anything is written: an unreadable
// input stops the command before the first file. Items are then handed out
// one at a time, each dropped once taken.
class TBatchInputs {
public:
    // Reads every input; "-" reads `standardInput` as text lines.
    // `textEncoding` (text_encoding.h) decodes every input, text, vCard and
    // CSV alike (automatic: as the desktop imports them). Throws FileError
    // or DecodingError naming the input, and Error naming an input that
    // gives no item, which is surely not what was meant.
    TBatchInputs(const std::vector<std::string>& inputs, TTextEncoding textEncoding, std::istream& standardInput);

    std::size_t Count() const { return FCount; }

    // What the reading found doubtful but took (a vCard file's last card
    // without its end line), one sentence each.
    const std::vector<std::string>& Warnings() const { return FWarnings; }

    // The first item not yet taken for which `accept` is true, or null.
    const std::u16string* FindItem(const std::function<bool(const std::u16string&)>& accept) const;

    // The next item, or nothing after the last.
    std::optional<std::u16string> Take();

private:
    std::vector<std::vector<std::u16string>> FItems;  // per input
    std::size_t FCount = 0;
    std::vector<std::string> FWarnings;
    std::size_t FInput = 0;
    std::size_t FNext = 0;
};

} // namespace plenquor
