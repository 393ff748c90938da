/*
 * Checks that StartRequestOf looks only at the first argument, matching exact, case-sensitive
 * spellings, to choose help, version or a normal start. It also checks the shape of the usage text
 * and the version line.
 */
#include "app/start_request.h"

#include "app/version_info.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace plenquor {
namespace {

TEST(StartRequestOf, OnlyTheFirstArgumentAsksForHelpOrVersion) {
    struct TCase {
        const char* name;
        std::vector<std::string_view> args;
        TStartRequest request;
    };
    // -h and --help ask for help only in first place; later, in other case or with one dash, the
    // word is ordinary input.
    const TCase cases[] = {
        {"no arguments", {}, TStartRequest::kStart},
        {"--help", {"--help"}, TStartRequest::kHelp},
        {"-h", {"-h"}, TStartRequest::kHelp},
        {"--version", {"--version"}, TStartRequest::kVersion},
        {"--help before anything else", {"--help", "list.txt"}, TStartRequest::kHelp},
        {"--version wins over later words", {"--version", "--help"}, TStartRequest::kVersion},
        // The text of a command-line run may be any word, these included.
        {"--help as the text to encode", {"-input", "--help", "-output", "a.png"}, TStartRequest::kStart},
        {"--version as a later argument", {"list.txt", "--version"}, TStartRequest::kStart},
        {"letter case counts", {"--HELP"}, TStartRequest::kStart},
        {"a single-dash help is no option", {"-help"}, TStartRequest::kStart},
        {"a file to open", {"list.txt"}, TStartRequest::kStart},
    };
    // The case name goes into the failure message, since all cases share one loop.
    for (const TCase& c : cases) EXPECT_EQ(StartRequestOf(c.args), c.request) << c.name;
}

TEST(DesktopUsageText, NamesEverySwitchOfTheCommandLine) {
    const std::string usage = DesktopUsageText();
    // rfind starting at 0 can only match at position 0, so this checks that the usage begins with
    // the text.
    EXPECT_EQ(usage.rfind("Usage: plenquor ", 0), 0u) << "help2man takes the synopsis from the Usage: line";
    for (const char* name : {"-input ", "-output ", "-width ", "-height ", "--help", "--version"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

TEST(DesktopVersionText, IsTheProgramNameAndTheShownVersion) {
    // The four version parts are joined with dots after the program name and end in a newline.
    EXPECT_EQ(DesktopVersionText(TFixedFileVersion{2, 3, 4, 5}), "plenquor 2.3.4.5\n");
}

} // namespace
} // namespace plenquor
