/*
 * Builds the English texts the window shows when a symbol may not give back its whole text. The
 * wording is singular or plural according to a count, and the encoding is named by its menu
 * caption.
 */
#include "app/symbol_notes.h"

#include "app/option_tables.h"
#include "core/utf.h"
#include "qr/dropped_characters.h"

namespace plenquor {
namespace {

std::string EncodingCaption(TQRCodeEncoding encoding) {
    // The encoding is named by its caption in kQREncodingChoices, as the menu shows it.
    return ToUtf8(ChoiceByValue(kQREncodingChoices, encoding)->caption);
}

} // namespace

std::optional<std::string> LeftOutCharactersNote(const std::u16string& text, TQRCodeEncoding encoding) {
    const std::size_t count = DroppedCharacterCount(text, encoding);
    // A text that the encoding keeps whole gets no note at all rather than a zero count. A count
    // of 12 under Numeric gives "12 characters left out by Numeric".
    if (count == 0) return std::nullopt;
    return std::to_string(count) + (count == 1 ? " character" : " characters") + " left out by " +
           EncodingCaption(encoding);
}

std::string ItemsWithCharactersLeftOutMessage(std::size_t items, TQRCodeEncoding encoding) {
    // Zero items give the empty text, so a save without losses adds nothing to its closing
    // message.
    if (items == 0) return {};
    const std::string caption = EncodingCaption(encoding);
    if (items == 1) {
        return "1 item has characters that " + caption + " cannot hold. Its symbol was saved without them.";
    }
    return std::to_string(items) + " items have characters that " + caption +
           " cannot hold. Their symbols were saved without them.";
}

std::string ItemsWithLogoBeyondCorrectionMessage(std::size_t items) {
    if (items == 0) return {};
    if (items == 1) {
        return "1 item has a logo that hides more of its symbol than error correction restores. It was saved, "
               "but may not be read.";
    }
    return std::to_string(items) +
           " items have a logo that hides more of their symbols than error correction restores. They were saved, "
           "but may not be read.";
}

} // namespace plenquor
