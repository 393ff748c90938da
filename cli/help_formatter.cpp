/*
 * Formats the CLI11 help text. HelpWidth picks the line length. THelpFormatter overrides how an
 * option's value name and description appear: it appends sentences for the options it needs and
 * excludes, then wraps the description to the width left after the name column. WrapWords does
 * that wrapping by greedy word filling.
 */
#include "cli/help_formatter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace plenquor {
namespace {

constexpr std::size_t kHelpColumns = 80;
// Where the descriptions begin: room for "  --input-encoding TEXT:{...}"
// would leave them too little, so a longer name puts its description on
// the next line.
constexpr std::size_t kNameColumns = 30;

// "--a, --b and --c".
std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A comma goes between names and " and " before the last; a single name gets neither.
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    return list;
}

template <typename Options>
std::vector<std::string> Names(const Options& options) {
    std::vector<std::string> names;
    for (const CLI::Option* option : options) names.push_back(option->get_name());
    // Sorting makes the sentence independent of the order in which CLI11 holds the linked options.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::size_t HelpWidth() {
    winsize size{};
    // Only a terminal on standard output is asked for its width. A narrower terminal still gets
    // 80, and redirected output, such as help2man reads, always gets 80.
    if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        return std::max<std::size_t>(kHelpColumns, size.ws_col);
    }
    return kHelpColumns;
}

std::string WrapWords(std::string_view text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // A word joins the current line if it and one space fit. The first word of a line is
        // always taken, which is how an over-long word stands alone. For example, at width 10 "abc
        // defg hij" breaks after "defg", since 8 + 1 + 3 = 12.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        at = end;
    }
    return wrapped;
}

// column_width tells CLI11 where descriptions start, the same kNameColumns that make_option_desc
// subtracts.
THelpFormatter::THelpFormatter(std::size_t width) : FWidth(width) { column_width(kNameColumns); }

std::string THelpFormatter::make_option_opts(const CLI::Option* option) const {
    // Flags (type size 0) and options without a type name show nothing after their name.
    if (option->get_type_size() == 0 || option->get_type_name().empty()) return {};
    return " " + option->get_type_name();
}

std::string THelpFormatter::make_option_desc(const CLI::Option* option) const {
    std::string text = option->get_description();
    const bool notes = !option->get_needs().empty() || !option->get_excludes().empty();
    // A period is added only when a sentence follows, so the appended sentences do not run on from
    // the description.
    if (notes && !text.empty() && text.back() != '.') text += '.';
    if (!option->get_needs().empty()) text += " Needs " + NameList(Names(option->get_needs())) + ".";
    if (!option->get_excludes().empty()) text += " Not with " + NameList(Names(option->get_excludes())) + ".";
    // The description is wrapped to what remains of the line after the name column.
    return WrapWords(text, FWidth - kNameColumns);
}

} // namespace plenquor
