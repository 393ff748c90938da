#pragma once
// The command-line run of the desktop program: "-input <text or file>
// -output <path> [-width <n>] [-height <n>]" makes one picture and ends the
// program. These are its headless steps: taking the arguments apart and
// finding the text to encode; the window does the rest.
#include "qr/encoding.h"
#include "render/picture_size.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

// What the arguments of a command-line run ask for.
struct TCommandLineRun {
    std::optional<int> height;  // present when "-height" was found: its value, or 1000 when not an integer
    std::optional<int> width;   // the same for "-width"
    std::u16string input;       // the text or the name of the file to encode (may be empty)
    std::u16string output;      // the path of the picture to write (may be empty)
    bool hasOutput = false;     // "-output" was found
    // What the line holds that is taken otherwise than it seems to ask:
    // "-height" before "-width" swallows the width into the height's value.
    std::vector<std::string> warnings;

    // True when "-output" was found and neither the input nor the output is
    // empty: the run can go ahead.
    bool IsValid() const;
};

// Takes apart the arguments after the program name. They are joined into
// one line, each followed by one blank. Then, in this order, "-height",
// "-width" and "-output" are each looked for (case-sensitive, anywhere in
// what is left of the line, the first occurrence): the switch's value is
// everything after the switch and the one character following it, up to the
// end of what is left, with blanks (code units up to U+0020) removed from
// both ends; the line keeps only what stands before the switch, less the one
// character in front of it. So a switch written earlier swallows the later
// ones, and a switch's name inside a path cuts the path there. Width and
// height take their values as integers (decimal, or hexadecimal after "$"
// or "0x"), 1000 when that fails. The input is what is left of the line
// after its first seven characters ("-input " or any other seven). Without
// arguments nothing is set and hasOutput stays false.
TCommandLineRun ParseCommandLineRun(const std::vector<std::u16string>& args);

// The picture size the run makes: its "-width" and "-height", else the
// stored ones from `settingsFile`. Throws Error when that size cannot be
// made, or has fewer pixels a side than the smallest symbol has modules with
// the margin stored in `settingsFile` (as plenquor-batch refuses it), before
// anything is stored, with a message that names where each value came from:
// the switch, or the key of the settings file.
TPictureSize CommandLinePictureSize(const TCommandLineRun& run, TPictureSize stored,
                                    const std::filesystem::path& settingsFile);

// The text that the run encodes for its input: when a regular file of that
// name exists, the file's lines (strict UTF-8, else the whole file in the
// ANSI code page; a byte-order mark wins), each followed by CR LF; otherwise
// the input itself. Throws FileError naming the file when it cannot be read,
// and DataTooLongError, without reading it, when the file has more bytes
// than `longestText` UTF-16 units can take in any encoding (see
// LongestTextToRead), so that no symbol could hold its text.
std::u16string CommandLineText(const std::u16string& input, std::size_t longestText);

// A warning that `encoding` leaves characters of `text` out of its symbol,
// as plenquor-batch gives one per item, or nothing when it leaves none.
std::optional<std::string> DroppedCharactersWarning(const std::u16string& text, TQRCodeEncoding encoding);

} // namespace plenquor
