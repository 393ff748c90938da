#pragma once
// The address of the program's help pages on the maker's web site.
#include <string>
#include <string_view>

namespace plenquor {

// "http://" + host + "/help/" + the product name in lower case with every
// blank made "-" + "/": /help/plenquor/ for Plenquor.
std::string OnlineHelpAddress(std::u16string_view productName, std::string_view host);

} // namespace plenquor
