#pragma once
// Splitting a text into lines.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// Calls onLine(view) for each line of the text, in order. Lines end at
// CR LF, at a lone LF and at a lone CR (so LF CR is two breaks). A break at
// the very end makes no extra empty line; an empty text has no lines. Lines
// keep everything else, spaces included. Works on UTF-16 units and equally
// on UTF-8 bytes, where CR and LF never occur inside a longer sequence.
template <typename Char, typename OnLine>
void ForEachLine(std::basic_string_view<Char> text, OnLine&& onLine) {
    const size_t size = text.size();
    size_t start = 0;
    size_t i = 0;
    while (i < size) {
        const Char c = text[i];
        if (c != Char('\r') && c != Char('\n')) {
            ++i;
            continue;
        }
        onLine(text.substr(start, i - start));
        i += (c == Char('\r') && i + 1 < size && text[i + 1] == Char('\n')) ? 2 : 1;
        start = i;
    }
    if (start < size) onLine(text.substr(start));
}

// The lines of the text as ForEachLine finds them, each passed through
// makeLine(view), which returns the line's UTF-16 text.
template <typename Char, typename MakeLine>
std::vector<std::u16string> SplitLinesWith(std::basic_string_view<Char> text, MakeLine&& makeLine) {
    std::vector<std::u16string> lines;
    // Counting is cheap beside the per-line work and spares the regrowth of
    // a vector of a million lines; files with lone CR ends just grow it.
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), Char('\n'))) + 1);
    ForEachLine(text, [&](std::basic_string_view<Char> line) { lines.push_back(makeLine(line)); });
    return lines;
}

// The lines of the text as ForEachLine finds them.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Whether a line of the text, as ForEachLine finds them, is longer than
// `length` units.
bool HasLineLongerThan(std::u16string_view text, size_t length);

} // namespace plenquor
