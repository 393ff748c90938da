/*
 * Turns folder-save item outcomes into short text for the user: a one-line label per item, made of
 * its number and the start of its text, and a summary of the items too long to become symbols,
 * listing at most ten.
 */
#include "batch/item_report.h"

#include "core/utf.h"

namespace plenquor {
namespace {

constexpr std::size_t kTextStartLength = 40;
constexpr std::size_t kItemsListed = 10;

// The start of an item's text on one line.
std::string TextStart(std::u16string_view text) {
    std::u16string start(text.substr(0, kTextStartLength));
    for (char16_t& c : start) {
        // Control characters such as line breaks and tabs become blanks, so the label stays on one
        // line.
        if (c < 0x20) c = u' ';
    }
    // The ellipsis is added only when the text was cut: a 50-unit text shows its first 40 units,
    // then "…".
    return ToUtf8(start) + (text.size() > kTextStartLength ? "…" : "");
}

} // namespace

std::string ItemLabel(const TItemOutcome& item) {
    return "item " + std::to_string(item.number) + " (\"" + TextStart(item.text) + "\")";
}

std::string ItemsNotMadeMessage(const std::vector<TItemOutcome>& items) {
    if (items.empty()) return {};
    std::string message = items.size() == 1
                              ? "1 item could not be made into a symbol, because its text is too long for one. "
                                "It was not saved:"
                              : std::to_string(items.size()) +
                                    " items could not be made into symbols, because their texts are too long for "
                                    "one. They were not saved:";
    for (std::size_t i = 0; i < items.size() && i < kItemsListed; ++i) {
        message += '\n';
        message += ItemLabel(items[i]);
    }
    // Example: 13 items list the first 10 and end with "and 3 more."
    if (items.size() > kItemsListed) message += "\nand " + std::to_string(items.size() - kItemsListed) + " more.";
    return message;
}

} // namespace plenquor
