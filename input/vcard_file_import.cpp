/*
 * Splits a file's lines into vCard texts and words the warning for cards cut short by a later
 * BEGIN:VCARD; ReadVCardFile reads the lines and hands them to SplitVCards, whose TVCardSplit also
 * carries both damage notes.
 */
#include "input/vcard_file_import.h"

#include "core/text.h"
#include "input/text_reader.h"

namespace plenquor {

TVCardSplit SplitVCards(const std::vector<std::u16string>& lines) {
    TVCardSplit split;
    std::u16string card;
    bool open = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        // Checked before the line is appended, so the BEGIN line goes into the new card and not
        // into the one it ends.
        if (StartsWithIgnoringAsciiCase(line, u"BEGIN:VCARD")) {
            if (open) {
                split.cards.push_back(std::move(card));
                card.clear();
                // i + 1 is the 1-based number of the BEGIN line that cut the previous card short.
                split.cardsEndedByBegin.push_back(i + 1);
            }
            open = true;
        }
        if (!open) continue;
        card += line;
        card += u"\r\n";
        // Checked after appending, so the END line belongs to the card it closes.
        if (StartsWithIgnoringAsciiCase(line, u"END:VCARD")) {
            split.cards.push_back(std::move(card));
            card.clear();
            open = false;
        }
    }
    if (open) {
        split.cards.push_back(std::move(card));
        split.lastCardUnterminated = true;
    }
    return split;
}

std::string CardsEndedByBeginWarning(const std::filesystem::path& file, const std::vector<std::size_t>& lines) {
    constexpr std::size_t kLinesShown = 5;
    std::string shown;
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i) {
        shown += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    }
    if (lines.size() > kLinesShown) shown += ", ...";
    const bool one = lines.size() == 1;
    return std::to_string(lines.size()) + (one ? " vCard" : " vCards") + " of \"" + file.string() + "\" " +
           (one ? "has" : "have") + " no END:VCARD line; " + (one ? "it ends" : "each ends") +
           " where the next BEGIN:VCARD begins (line " + shown + ").";
}

TVCardSplit ReadVCardFile(const std::filesystem::path& file, TTextEncoding encoding) {
    std::vector<std::u16string> lines;
    ReadTextLines(file, encoding, lines);
    return SplitVCards(lines);
}

// The unterminated flag and the cut-card lines are dropped here; only the card texts reach the
// window.
std::vector<std::u16string> VcardVcfEkle(const std::filesystem::path& file) {
    return ReadVCardFile(file, TTextEncoding::kAutomatic).cards;
}

} // namespace plenquor
