#include "input/vcard_file_import.h"

#include "core/text.h"
#include "input/text_reader.h"

namespace plenquor {

TVCardSplit SplitVCards(const std::vector<std::u16string>& lines) {
    TVCardSplit split;
    std::u16string card;
    bool open = false;
    for (const std::u16string& line : lines) {
        if (StartsWithIgnoringAsciiCase(line, u"BEGIN:VCARD")) open = true;
        if (!open) continue;
        card += line;
        card += u"\r\n";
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

TVCardSplit ReadVCardFile(const std::filesystem::path& file, TTextEncoding encoding) {
    std::vector<std::u16string> lines;
    ReadTextLines(file, encoding, lines);
    return SplitVCards(lines);
}

std::vector<std::u16string> VcardVcfEkle(const std::filesystem::path& file) {
    return ReadVCardFile(file, TTextEncoding::kAutomatic).cards;
}

} // namespace plenquor
