#pragma once
// vCard files as a source of items: one item per card, taken over unchanged.
#include "core/text_encoding.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plenquor {

// The cards found among a file's lines.
struct TVCardSplit {
    std::vector<std::u16string> cards;
    // The last card ran to the end of the file without its "END:VCARD"
    // line; it is the last of `cards` all the same.
    bool lastCardUnterminated = false;
};

// Finds the cards among the lines and returns one text per card. A card runs
// from a line beginning with "BEGIN:VCARD" up to and including the next line
// beginning with "END:VCARD", both compared on the first characters in any
// letter case (vCard names are case-insensitive); its text is each of its
// lines followed by CR LF. A further "BEGIN:VCARD" inside an open card does
// not start a new one; lines outside cards and a stray "END:VCARD" are
// dropped. A card still open at the end is kept, as it was read, and marked.
TVCardSplit SplitVCards(const std::vector<std::u16string>& lines);

// Reads the file with ReadTextLines in `encoding` and splits it with
// SplitVCards. Throws as ReadTextLines does, before anything is returned.
TVCardSplit ReadVCardFile(const std::filesystem::path& file, TTextEncoding encoding);

// The window's import: the cards of the file read in the automatic mode.
std::vector<std::u16string> VcardVcfEkle(const std::filesystem::path& file);

} // namespace plenquor
