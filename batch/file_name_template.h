#pragma once
// Expansion of the output file-name template for one item of the list.
#include <cstddef>
#include <string>
#include <string_view>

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
// "<number>" (Sayi in decimal), "<text>" (the item text), "<firstname>",
// "<middlename>", "<lastname>", "<fullname>". The four names come from
// GetVCardNames when the item text begins with "BEGIN:VCARD" (exactly so,
// capital letters, no leading blank), and are empty otherwise. A name
// keyword inside the inserted item text is replaced too, since it is
// inserted before the names are. The result is cleaned by SanitizeFileName,
// so it is never empty. Never fails.
std::u16string SatirDuzenle(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi);

} // namespace plenquor
