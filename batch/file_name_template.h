#pragma once
// Expansion of the output file-name template for one item of the list.
#include "input/table_row.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The template used when the stored one ("OutputFilename") is missing or empty.
inline constexpr std::u16string_view DefaultOutputFilename = u"Output <number>";

// The template to expand: the stored one, or DefaultOutputFilename when the
// stored one is empty.
std::u16string OutputFilenameTemplate(std::u16string_view stored);

// The file name, without folder and extension, of the item numbered `Sayi`
// (1-based) whose text is `EskiSatir`, made from the template `Formula`.
// Keywords are matched in any letter case and replaced in this order, each
// in one left-to-right pass that does not rescan its own insertions:
// "<number>" (Sayi in decimal), "<number:N>" (Sayi with at least N digits,
// zeros in front, for N from 1 to kMaxNumberDigits), "<column:NAME>" (the
// cell of `Row` in the column NAME names, see FindColumn; empty for an item
// that is no table row), "<text>" (the item text), "<firstname>",
// "<middlename>", "<lastname>", "<fullname>". The four names come from
// GetVCardNames when the item text begins with "BEGIN:VCARD" (in any
// letter case, as the vCard reader takes it; no leading blank), and are
// empty otherwise. A name
// keyword inside the inserted item text is replaced too, since it is
// inserted before the names are. The result is cleaned by SanitizeFileName,
// so it is never empty. Never fails.
// A keyword with an argument that is out of range stays as written.
std::u16string SatirDuzenle(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi,
                            const TTableRow& Row = {});

// The most digits "<number:N>" pads to.
inline constexpr int kMaxNumberDigits = 20;

// The first "<number:N>" keyword of the template whose N is no count from 1
// to kMaxNumberDigits ("<number:0>", "<number:300>", "<number:-1>"), as
// written, or nothing. SatirDuzenle leaves such a keyword as it stands,
// which a user seldom means: plenquor-batch refuses it.
std::optional<std::u16string> BadNumberKeyword(std::u16string_view Formula);

// The NAMEs of the "<column:NAME>" keywords of the template, in order.
std::vector<std::u16string> TemplateColumns(std::u16string_view Formula);

} // namespace plenquor
