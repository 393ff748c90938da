#pragma once
// The escapes of a vCard 3.0 text value (RFC 2426, section 4): without them
// a ";" in a family name or a street moves every later component of N or
// ADR, and a line break ends the property.
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// "\" as "\\", ";" as "\;", "," as "\,", and each line break (CR LF, LF or
// a lone CR) as "\n".
std::u16string EscapeVCardText(std::u16string_view value);

// The reverse of EscapeVCardText: "\\", "\;", "\," and "\:" give the
// character, "\n" and "\N" a line feed. Any other backslash stays as it is,
// so values written by programs that do not escape read as they stand.
std::u16string UnescapeVCardText(std::u16string_view value);

// The components of a structured value (N, ADR) split at every ";" that is
// not escaped; the components keep their escapes.
std::vector<std::u16string_view> SplitVCardComponents(std::u16string_view value);

} // namespace plenquor
