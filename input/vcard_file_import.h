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
    // The lines (from 1) of each "BEGIN:VCARD" that came inside an open card
    // and so ended it without its "END:VCARD".
    std::vector<std::size_t> cardsEndedByBegin;
};

// Finds the cards among the lines and returns one text per card. A card runs
// from a line beginning with "BEGIN:VCARD" up to and including the next line
// beginning with "END:VCARD", both compared on the first characters in any
// letter case (vCard names are case-insensitive); its text is each of its
// lines followed by CR LF. A further "BEGIN:VCARD" inside an open card ends
// that card (noted, as a card whose END was lost) and starts the next, so a
// damaged card never swallows the cards after it; lines outside cards and a
// stray "END:VCARD" are dropped. A card still open at the end is kept, as it
// was read, and marked.
TVCardSplit SplitVCards(const std::vector<std::u16string>& lines);

// The warning for the cards of `file` that a "BEGIN:VCARD" on the given
// lines ended (TVCardSplit::cardsEndedByBegin, not empty), naming the first
// few lines.
std::string CardsEndedByBeginWarning(const std::filesystem::path& file, const std::vector<std::size_t>& lines);

// Reads the file with ReadTextLines in `encoding` and splits it with
// SplitVCards. Throws as ReadTextLines does, before anything is returned.
TVCardSplit ReadVCardFile(const std::filesystem::path& file, TTextEncoding encoding);

// The window's import: the cards of the file read in the automatic mode.
std::vector<std::u16string> VcardVcfEkle(const std::filesystem::path& file);

} // namespace plenquor
