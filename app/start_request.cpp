/*
 * Decides from the first argument alone whether the desktop program prints its usage, prints its
 * version or starts normally, and builds the two texts that are printed. Later arguments are never
 * looked at, so they cannot turn a run into help.
 */
#include "app/start_request.h"

#include "app/version_info.h"
#include "core/utf.h"

namespace plenquor {

TStartRequest StartRequestOf(const std::vector<std::string_view>& args) {
    // No arguments is a plain start, and this check also keeps front() from reading an empty
    // vector.
    if (args.empty()) return TStartRequest::kStart;
    if (args.front() == "--help" || args.front() == "-h") return TStartRequest::kHelp;
    if (args.front() == "--version") return TStartRequest::kVersion;
    // Any other first argument starts the program, even when "--help" follows it, as in "-input
    // --help -output a.png".
    return TStartRequest::kStart;
}

// Laid out for help2man: "Usage:" gives the synopsis, "Options:" the options.
std::string DesktopUsageText() {
    return R"(Usage: plenquor [FILE...]
  or:  plenquor -input TEXT|FILE -output PICTURE [-width N] [-height N]
  or:  plenquor --help|--version
Turns lists of texts into QR Code pictures, in a window.

Without arguments the window opens. Files given as arguments are loaded into
its list as "File > Load..." loads them: a ".vcf" file gives one item per
vCard, a ".csv" file one vCard per row, any other file one item per non-empty
line, its encoding found automatically.

Options:
  -input TEXT|FILE  make one picture of TEXT (or of the lines of FILE, when a
                    file of that name exists) and end, also without a display
  -output PICTURE   the picture to write; its extension picks the format
  -width N          the picture's width in pixels
  -height N         the picture's height in pixels; the size switches come
                    last, -height after -width
  -h, --help        print this help and exit
  --version         print the version and exit

The encoding, margin, colour and size that -input does not give come from
settings.ini. Exit status of a command-line run: 0 the picture is saved,
1 it could not be saved, 2 a bad command line (without a display).
A folder of pictures from a script: plenquor-batch --help.
)";
}

// The version text is converted to UTF-8 and ends with a newline, so the output is a single line
// after the program name.
std::string DesktopVersionText(const TFixedFileVersion& version) {
    return "plenquor " + ToUtf8(FullVersionText(version)) + "\n";
}

} // namespace plenquor
