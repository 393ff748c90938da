/*
 * Turns the product name into the address of its help pages on the given host.
 */
#include "app/online_help.h"

#include "core/utf.h"

namespace plenquor {

std::string OnlineHelpAddress(std::u16string_view productName, std::string_view host) {
    std::string page = ToUtf8(productName);
    for (char& c : page) {
        // Only ASCII capitals are lowered; other UTF-8 bytes pass through unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '-';
    }
    return "http://" + std::string(host) + "/help/" + page + "/";
}

} // namespace plenquor
