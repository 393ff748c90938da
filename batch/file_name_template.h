#pragma once
// Expansion of the output file-name template for one item of the list.
#include "input/table_row.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The keywords of a template.
enum class TFileNameKeywordId { kNumber, kPaddedNumber, kColumn, kText, kFirstName, kMiddleName, kLastName, kFullName };

// Where a keyword's value comes from.
enum class TKeywordSource {
    kItem,      // the item itself
    kVCard,     // the item's vCard; empty for an item that is none
    kTableRow,  // the item's table row; empty for an item that is none
};

struct TFileNameKeyword {
    TFileNameKeywordId id;
    std::u16string_view keyword;     // as written; N and NAME stand for the argument
    std::string_view meaning;        // what it stands for
    TKeywordSource source;
    std::string_view batchHelpNote;  // said after it in plenquor-batch --help; "" for nothing
    const char* dialogLabel;         // the label that shows it in "Customize Output Filename"; nullptr: none
    int dialogRow;                   // that label's place among the keywords there, from the top
};

// In the order SatirDuzenle replaces them, which shows in the names: what
// one keyword inserts may hold a keyword of a later row, which is then
// replaced too.
inline constexpr std::array<TFileNameKeyword, 8> kFileNameKeywords{{
    // id                                 keyword          meaning
    //     source                     help note            dialog label, row
    {TFileNameKeywordId::kNumber, u"<number>", "the item's number in the list, from 1",
     TKeywordSource::kItem, "", "Label2", 0},
    {TFileNameKeywordId::kPaddedNumber, u"<number:N>", "the item's number with zeros in front to N digits (1 to 20)",
     TKeywordSource::kItem, "N digits at least", nullptr, -1},
    {TFileNameKeywordId::kColumn, u"<column:NAME>", "the cell of column NAME, a header name or a number from 1",
     TKeywordSource::kTableRow, "", nullptr, -1},
    {TFileNameKeywordId::kText, u"<text>", "the item's text",
     TKeywordSource::kItem, "", "Label3", 1},
    {TFileNameKeywordId::kFirstName, u"<firstname>", "the card's first name",
     TKeywordSource::kVCard, "", "Label4", 3},
    {TFileNameKeywordId::kMiddleName, u"<middlename>", "the card's middle name",
     TKeywordSource::kVCard, "", "Label5", 4},
    {TFileNameKeywordId::kLastName, u"<lastname>", "the card's last name",
     TKeywordSource::kVCard, "", "Label6", 5},
    {TFileNameKeywordId::kFullName, u"<fullname>", "the card's full name, else its names joined",
     TKeywordSource::kVCard, "", "Label7", 2},
}};

// The keywords "Customize Output Filename" shows, from the top.
std::vector<TFileNameKeyword> DialogKeywords();

// The template used when the stored one ("OutputFilename") is missing or empty.
inline constexpr std::u16string_view DefaultOutputFilename = u"Output <number>";

// The template to expand: the stored one, or DefaultOutputFilename when the
// stored one is empty.
std::u16string OutputFilenameTemplate(std::u16string_view stored);

// The file name, without folder and extension, of the item numbered `Sayi`
// (1-based) whose text is `EskiSatir`, made from the template `Formula`.
// The keywords of kFileNameKeywords are matched in any letter case and
// replaced in the table's order, each in one left-to-right pass that does
// not rescan its own insertions. "<column:NAME>" takes the cell of `Row` in
// the column NAME names (see FindColumn), empty for an item that is no table
// row. The four names come from GetVCardNames when the item text begins
// with "BEGIN:VCARD" (in any letter case, as the vCard reader takes it; no
// leading blank), and are empty otherwise. A name keyword inside the
// inserted item text is replaced too, since it is inserted before the names
// are. The result is cleaned by SanitizeFileName, so it is never empty.
// Never fails. A keyword with an argument that is out of range stays as
// written.
std::u16string SatirDuzenle(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi,
                            const TTableRow& Row = {});

// What SatirDuzenle expands, before the cleaning: the text a caption shows.
std::u16string ExpandKeywords(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi,
                              const TTableRow& Row = {});

// The most digits "<number:N>" pads to.
inline constexpr int kMaxNumberDigits = 20;

// The first "<number:N>" keyword of the template whose N is no count from 1
// to kMaxNumberDigits ("<number:0>", "<number:300>", "<number:-1>"), as
// written, or nothing. SatirDuzenle leaves such a keyword as it stands,
// which a user seldom means: plenquor-batch refuses it.
std::optional<std::u16string> BadNumberKeyword(std::u16string_view Formula);

// The keyword "<column:NAME>" for the column `name`.
std::u16string ColumnKeyword(std::u16string_view name);

// The NAMEs of the "<column:NAME>" keywords of the template, in order.
std::vector<std::u16string> TemplateColumns(std::u16string_view Formula);

} // namespace plenquor
