#pragma once
// The addresses of the maker's pages that the About box opens, on the
// maker's web host.
#include <string>
#include <string_view>

namespace plenquor {

// The credits and acknowledgements, over HTTPS.
std::string CreditsPageAddress(std::string_view host);
// How to uninstall the maker's programs; that page is served over plain HTTP.
std::string UninstallPageAddress(std::string_view host);
// The maker's home page.
std::string HomePageAddress(std::string_view host);

// The services, as host and path without a scheme: posted to over verified
// HTTPS only.
std::string CheckAddress(std::string_view host);     // the update check
std::string FeedbackAddress(std::string_view host);  // the feedback form

} // namespace plenquor
