#pragma once
// The download address as the update store keeps it: not in the clear, so
// that a glance at the file does not invite editing it.
#include <string>
#include <string_view>

namespace plenquor {

// The UTF-8 bytes of the text, each XOR-ed with the high byte of a running
// 16-bit state, written as upper-case hexadecimal pairs.
std::u16string ScrambleText(std::u16string_view text);

// The reverse; hexadecimal in any case. Text that is not hexadecimal pairs
// gives the empty text.
std::u16string UnscrambleText(std::u16string_view scrambled);

} // namespace plenquor
