/*
 * Builds each address by joining the given host with a fixed path; the page addresses carry a
 * scheme, and the service addresses leave it to the caller.
 */
#include "app/maker_pages.h"

namespace plenquor {

std::string CreditsPageAddress(std::string_view host) {
    return "https://" + std::string(host) + "/blog/credits-and-acknowledgements/";
}

std::string UninstallPageAddress(std::string_view host) {
    return "http://" + std::string(host) + "/blog/how-to-uninstall-zantiv-software/";
}

std::string HomePageAddress(std::string_view host) { return "https://" + std::string(host) + "/"; }

std::string CheckAddress(std::string_view host) { return std::string(host) + "/php/check2.php"; }

std::string FeedbackAddress(std::string_view host) { return std::string(host) + "/php/feedback.php"; }

} // namespace plenquor
