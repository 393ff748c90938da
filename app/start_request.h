#pragma once
// What the desktop program is asked before it starts anything: its usage or
// its version, printed to standard output, or a normal start. Decided from
// the arguments alone, so that "plenquor --help" and "plenquor --version"
// work without a display and touch no settings (help2man runs them at build
// time).
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

struct TFixedFileVersion;

enum class TStartRequest { kStart, kHelp, kVersion };

// The first argument decides: "--help" or "-h" asks for the usage,
// "--version" for the version; anything else (no arguments, files to open,
// a command-line run such as "-input --help -output a.png") starts the
// program as before.
TStartRequest StartRequestOf(const std::vector<std::string_view>& args);

// The usage that "--help" prints, ending in a newline.
std::string DesktopUsageText();

// "plenquor 1.0.0.0" and a newline: the version as the package carries it
// (the About box shows its first two numbers).
std::string DesktopVersionText(const TFixedFileVersion& version);

} // namespace plenquor
