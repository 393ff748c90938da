#pragma once
// plenquor-batch's --help as a terminal of 80 columns (or a wider one) shows
// it, and as help2man makes its man page from it: every description wrapped
// beside its option, and what an option needs or excludes said in a sentence
// of its own after the description, not run into the option's name.
#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace plenquor {

// The columns --help fills: 80, or the terminal's width when standard
// output is a wider terminal.
std::size_t HelpWidth();

// The words of `text` in lines of at most `width` characters, joined by
// "\n" (a word longer than a line stands alone on its line).
std::string WrapWords(std::string_view text, std::size_t width);

class THelpFormatter : public CLI::Formatter {
public:
    explicit THelpFormatter(std::size_t width);

    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_option_desc(const CLI::Option* option) const override;

private:
    std::size_t FWidth;
};

} // namespace plenquor
