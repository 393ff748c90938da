#pragma once
// vCard files as a source of items: one item per card, taken over unchanged.
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor {

// Finds the cards among the lines and returns one text per card. A card runs
// from a line beginning with "BEGIN:VCARD" up to and including the next line
// beginning with "END:VCARD" (both compared case-sensitively on the first
// characters); its text is each of its lines followed by CR LF. A further
// "BEGIN:VCARD" inside an open card does not start a new one; lines outside
// cards, a stray "END:VCARD" and a card left open at the end are dropped.
std::vector<std::u16string> SplitVCards(const std::vector<std::u16string>& lines);

// Reads the file with ReadTextLines in the automatic mode and returns its
// cards as SplitVCards does. Throws as ReadTextLines does, before anything is
// returned.
std::vector<std::u16string> VcardVcfEkle(const std::filesystem::path& file);

} // namespace plenquor
