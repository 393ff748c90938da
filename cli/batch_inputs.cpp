#include "cli/batch_inputs.h"

#include "core/errors.h"
#include "core/text.h"
#include "input/text_file_import.h"
#include "input/text_reader.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"

#include <iterator>
#include <utility>

namespace plenquor {
namespace {

std::vector<std::u16string> ReadStandardInput(std::istream& in, TTextEncoding textEncoding) {
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw FileError("The standard input could not be read.", "-");
    std::vector<std::u16string> items = DecodeTextLines(bytes, textEncoding, "standard input");
    RemoveEmptyLines(items);
    return items;
}

std::string Quoted(const std::string& input) { return "\"" + input + "\""; }

std::vector<std::u16string> ReadVCards(const std::filesystem::path& file, TTextEncoding textEncoding,
                                       std::vector<std::string>& warnings) {
    TVCardSplit split = ReadVCardFile(file, textEncoding);
    if (split.lastCardUnterminated) {
        warnings.push_back("The last vCard of " + Quoted(file.string()) +
                           " has no END:VCARD line; it is taken as it stands, up to the end of the file.");
    }
    return std::move(split.cards);
}

std::vector<std::u16string> ReadInput(const std::string& input, TTextEncoding textEncoding, std::istream& standardInput,
                                      std::vector<std::string>& warnings) {
    if (input == "-") return ReadStandardInput(standardInput, textEncoding);
    const std::filesystem::path file(input);
    switch (InputKindForFile(file)) {
    case TInputKind::kVCardFile: return ReadVCards(file, textEncoding, warnings);
    case TInputKind::kVCardCsv: return VcardCsvEkle(file, textEncoding);
    case TInputKind::kText: break;
    }
    return DosyaEkle(file, textEncoding);
}

std::string NoItemMessage(const std::string& input) {
    if (input == "-") return "The standard input holds no item: no line with text.";
    switch (InputKindForFile(input)) {
    case TInputKind::kVCardFile: return "The input " + Quoted(input) + " holds no item: no line begins with BEGIN:VCARD.";
    case TInputKind::kVCardCsv:
    case TInputKind::kText: break;
    }
    return "The input " + Quoted(input) + " holds no item: no line with text.";
}

} // namespace

TInputKind InputKindForFile(const std::filesystem::path& file) {
    const std::string extension = AsciiLowerCase(file.extension().string());
    if (extension == ".vcf") return TInputKind::kVCardFile;
    if (extension == ".csv") return TInputKind::kVCardCsv;
    return TInputKind::kText;
}

TBatchInputs::TBatchInputs(const std::vector<std::string>& inputs, TTextEncoding textEncoding, std::istream& standardInput) {
    for (const std::string& input : inputs) {
        FItems.push_back(ReadInput(input, textEncoding, standardInput, FWarnings));
        if (FItems.back().empty()) throw Error(NoItemMessage(input));
        FCount += FItems.back().size();
    }
}

const std::u16string* TBatchInputs::FindItem(const std::function<bool(const std::u16string&)>& accept) const {
    for (std::size_t input = FInput; input < FItems.size(); ++input) {
        for (std::size_t next = input == FInput ? FNext : 0; next < FItems[input].size(); ++next) {
            if (accept(FItems[input][next])) return &FItems[input][next];
        }
    }
    return nullptr;
}

std::optional<std::u16string> TBatchInputs::Take() {
    while (FInput < FItems.size()) {
        std::vector<std::u16string>& items = FItems[FInput];
        if (FNext < items.size()) return std::exchange(items[FNext++], {});
        // A finished input frees its whole list.
        items = {};
        ++FInput;
        FNext = 0;
    }
    return std::nullopt;
}

} // namespace plenquor
