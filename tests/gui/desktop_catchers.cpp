/*
 * Points the desktop's URL handlers for the http, https, file and javascript schemes at this
 * object's Open slot while it lives, and removes them when it is destroyed.
 */
#include "tests/gui/desktop_catchers.h"

#include <QDesktopServices>

namespace plenquor::testing {

namespace {
constexpr const char* kSchemes[] = {"http", "https", "file", "javascript"};
}

TUrlCatcher::TUrlCatcher() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

TUrlCatcher::~TUrlCatcher() {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace plenquor::testing
