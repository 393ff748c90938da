// Fuzzes a table file read in pieces against the same bytes decoded whole.
// The first byte picks the encoding choice, the size of the pieces and the
// longest cell; the rest are the file's bytes, as they are. Property: the
// file read in pieces (TTableFile) gives the items, cuts, rows, count,
// warning and error that DecodeText and one reading of the whole text give.
#include "core/errors.h"
#include "core/text_decoder.h"
#include "core/utf.h"
#include "fuzz/fuzz_check.h"
#include "input/table_file.h"
#include "input/table_items.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace plenquor;

// Everything a reading gives, as one list of texts.
std::vector<std::u16string> Reading(const TTableText& text, const TTableLayout& layout) {
    std::vector<std::u16string> read;
    try {
        const TTableItems table(text, layout, "fuzz.csv");
        read.push_back(u"count " + FromUtf8(std::to_string(table.Count())));
        read.push_back(FromUtf8(table.SkippedRowsWarning().value_or("no warning")));
        for (int pass = 0; pass < 2; ++pass) {
            TTableItems::TCursor items = table.Items();
            while (const auto item = items.Next()) {
                read.push_back((item->cut ? u"cut " : u"") + item->text);
                for (const char16_t* key : {u"1", u"2", u"3"}) read.push_back(item->row.Cell(key).value_or(u"(none)"));
            }
        }
    } catch (const Error& error) {
        read.push_back(FromUtf8(error.what()));
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr TTextEncoding kEncodings[] = {TTextEncoding::kAutomatic, TTextEncoding::kAnsi,
                                            TTextEncoding::kAscii,     TTextEncoding::kUnicode,
                                            TTextEncoding::kBigEndianUnicode, TTextEncoding::kUtf8,
                                            TTextEncoding::kUtf7,      TTextEncoding::kAutomatic};
    const TTextEncoding encoding = kEncodings[data[0] & 7];
    const std::size_t pieceBytes = 1 + ((data[0] >> 3) & 3);
    TTableLayout layout;
    layout.hasHeader = false;
    layout.textColumn = u"1";
    layout.longestCell = data[0] >> 5;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::u16string> whole;
    try {
        const std::u16string text = DecodeText(bytes, encoding, "fuzz.csv");
        whole = Reading(TWholeTableText(text), layout);
    } catch (const Error& error) {
        whole.assign(1, FromUtf8(error.what()));
    }

    const int descriptor = ::memfd_create("fuzz.csv", MFD_CLOEXEC);
    fuzz::Require(descriptor >= 0 && ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    std::vector<std::u16string> inPieces;
    try {
        const TTableFile file(descriptor, encoding, "fuzz.csv", pieceBytes);
        inPieces = Reading(file, layout);
    } catch (const Error& error) {
        inPieces.assign(1, FromUtf8(error.what()));
    }
    ::close(descriptor);
    fuzz::Require(inPieces == whole);
    return 0;
}
