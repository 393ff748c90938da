// Decodes arbitrary bytes, splits them into lines and cards, and checks the
// cards' shape and that every card without its END line is told.
#include "fuzz/fuzz_check.h"
#include "fuzz/input/fuzz_input.h"
#include "core/text.h"
#include "input/vcard_file_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = plenquor::FuzzLines(data, size);
    if (!lines) return 0;
    for (const std::u16string& line : *lines) {
        plenquor::fuzz::Require(line.find_first_of(u"\r\n") == std::u16string::npos);
    }
    const plenquor::TVCardSplit split = plenquor::SplitVCards(*lines);
    size_t unended = 0;
    for (size_t i = 0; i < split.cards.size(); ++i) {
        const std::u16string& card = split.cards[i];
        plenquor::fuzz::Require(plenquor::StartsWithIgnoringAsciiCase(card, u"BEGIN:VCARD") && card.ends_with(u"\r\n"));
        // No BEGIN after the first line: a BEGIN inside a card ends it.
        for (size_t at = card.find(u"\r\n"); at + 2 < card.size(); at = card.find(u"\r\n", at + 2)) {
            plenquor::fuzz::Require(!plenquor::StartsWithIgnoringAsciiCase(std::u16string_view(card).substr(at + 2),
                                                                           u"BEGIN:VCARD"));
        }
        const size_t last_line = card.rfind(u"\r\n", card.size() - 3);
        const bool ended = plenquor::StartsWithIgnoringAsciiCase(
            std::u16string_view(card).substr(last_line == std::u16string::npos ? 0 : last_line + 2), u"END:VCARD");
        if (!ended) ++unended;
        if (split.lastCardUnterminated && i + 1 == split.cards.size()) plenquor::fuzz::Require(!ended);
    }
    // Each card without its END is told: ended by the next BEGIN, or the last.
    plenquor::fuzz::Require(unended == split.cardsEndedByBegin.size() + (split.lastCardUnterminated ? 1 : 0));
    return 0;
}
