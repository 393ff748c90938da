#include "cli/batch_inputs.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/file_io.h"
#include "core/text_decoder.h"
#include "input/text_line_file.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& input) { return "\"" + input + "\""; }

[[noreturn]] void ThrowStandardInputError(const std::string& why) {
    throw FileError("Cannot read the standard input (" + why + "): " + std::strerror(errno) + ".", "-");
}

// Standard input, kept in a temporary file without a name so that it can
// be read twice.
std::unique_ptr<TFileDescriptor> KeepStandardInput(std::istream& in) {
    const char* folder = std::getenv("TMPDIR");
    const std::string temporary = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    int descriptor = ::open(temporary.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        std::string name = temporary + "/plenquor-batch-input-XXXXXX";
        descriptor = ::mkostemp(name.data(), O_CLOEXEC);
        if (descriptor < 0) ThrowStandardInputError("no temporary file in \"" + temporary + "\"");
        ::unlink(name.c_str());
    }
    auto kept = std::make_unique<TFileDescriptor>(descriptor);
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        if (!WriteAll(descriptor, std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())))) {
            ThrowStandardInputError("its temporary file");
        }
    }
    if (in.bad()) throw FileError("The standard input could not be read.", "-");
    return kept;
}

std::vector<std::u16string> ReadVCards(const fs::path& file, TTextEncoding textEncoding,
                                       std::vector<std::string>& warnings) {
    TVCardSplit split = ReadVCardFile(file, textEncoding);
    if (split.lastCardUnterminated) {
        warnings.push_back("The last vCard of " + Quoted(file.string()) +
                           " has no END:VCARD line; it is taken as it stands, up to the end of the file.");
    }
    return std::move(split.cards);
}

std::string NoItemMessage(const std::string& input, TInputKind kind) {
    if (input == "-" && kind == TInputKind::kText) return "The standard input holds no item: no line with text.";
    switch (kind) {
    case TInputKind::kVCardFile: return "The input " + Quoted(input) + " holds no item: no line begins with BEGIN:VCARD.";
    case TInputKind::kTable: return "The table " + Quoted(input) + " holds no item: no row with text in its column.";
    case TInputKind::kVCardCsv:
    case TInputKind::kText: break;
    }
    return "The input " + Quoted(input) + " holds no item: no line with text.";
}

} // namespace

// One input: its items held whole (vCard, CSV), its lines read in pieces,
// or a table held whole and read row by row.
struct TBatchInputs::TInput {
    std::vector<std::u16string> items;
    std::size_t next = 0;
    std::unique_ptr<TFileDescriptor> descriptor;
    std::unique_ptr<TTextLineFile> lines;
    std::optional<TTextLineFile::TPass> pass;
    std::u16string tableText;
    std::unique_ptr<TTableItems> table;
    std::optional<TTableItems::TCursor> rows;

    std::size_t Count() const {
        if (table) return table->Count();
        return lines ? lines->NonEmptyLineCount() : items.size();
    }
};

namespace {

std::unique_ptr<TFileDescriptor> OpenText(const std::string& input, std::istream& standardInput) {
    if (input == "-") return KeepStandardInput(standardInput);
    // Read twice, an input must stay put: a pipe or a device would not.
    std::unique_ptr<TFileDescriptor> descriptor = OpenFileToRead(input);
    if (!descriptor) ThrowReadError(input, ENOENT);
    return descriptor;
}

// The bytes of a table input, standard input included.
std::string ReadTableBytes(const std::string& input, std::istream& standardInput) {
    if (input != "-") return ReadFileBytes(input);
    std::string bytes((std::istreambuf_iterator<char>(standardInput)), std::istreambuf_iterator<char>());
    if (standardInput.bad()) throw FileError("The standard input could not be read.", "-");
    return bytes;
}

} // namespace

TInputKind InputKindForFile(const fs::path& file) {
    const std::string extension = AsciiLowerCase(file.extension().string());
    if (extension == ".vcf") return TInputKind::kVCardFile;
    if (extension == ".csv") return TInputKind::kVCardCsv;
    return TInputKind::kText;
}

TBatchInputs::TBatchInputs(const std::vector<std::string>& inputs, TTextEncoding textEncoding, std::istream& standardInput,
                           const std::optional<TTableLayout>& table) {
    for (const std::string& name : inputs) {
        auto input = std::make_unique<TInput>();
        const TInputKind kind = table ? TInputKind::kTable : name == "-" ? TInputKind::kText : InputKindForFile(name);
        const std::string shownName = name == "-" ? "standard input" : name;
        switch (kind) {
        case TInputKind::kTable:
            input->tableText = DecodeText(ReadTableBytes(name, standardInput), textEncoding, shownName);
            input->table = std::make_unique<TTableItems>(input->tableText, *table, shownName);
            if (const auto warning = input->table->SkippedRowsWarning()) FWarnings.push_back(*warning);
            break;
        case TInputKind::kVCardFile: input->items = ReadVCards(name, textEncoding, FWarnings); break;
        case TInputKind::kVCardCsv: input->items = VcardCsvEkle(name, textEncoding); break;
        case TInputKind::kText:
            input->descriptor = OpenText(name, standardInput);
            input->lines = std::make_unique<TTextLineFile>(input->descriptor->get(), textEncoding,
                                                           name == "-" ? "standard input" : name);
            break;
        }
        if (input->Count() == 0) throw Error(NoItemMessage(name, kind));
        FCount += input->Count();
        FInputs.push_back(std::move(input));
    }
}

TBatchInputs::~TBatchInputs() = default;

std::optional<std::u16string> TBatchInputs::FindItem(const std::function<bool(const std::u16string&)>& accept) const {
    for (const auto& input : FInputs) {
        if (input->table) {
            TTableItems::TCursor rows = input->table->Items();
            while (std::optional<TListItem> item = rows.Next()) {
                if (accept(item->text)) return item->text;
            }
        } else if (input->lines) {
            TTextLineFile::TPass pass = input->lines->Lines();
            while (std::optional<std::u16string> item = pass.Next()) {
                if (accept(*item)) return item;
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
            if (!input.rows) input.rows = input.table->Items();
            if (std::optional<TListItem> item = input.rows->Next()) return item;
        } else if (input.lines) {
            if (!input.pass) input.pass = input.lines->Lines();
            if (std::optional<std::u16string> text = input.pass->Next()) return TListItem{std::move(*text), {}};
        } else if (input.next < input.items.size()) {
            return TListItem{std::exchange(input.items[input.next++], {}), {}};
        }
        // A finished input frees what it held.
        FInputs[FInput].reset();
        ++FInput;
    }
    return std::nullopt;
}

} // namespace plenquor
