#include "batch/vcard_names.h"

#include "core/text.h"
#include "input/vcard_property.h"
#include "input/vcard_text_escape.h"
#include "input/vcard_value.h"

namespace plenquor {
namespace {

std::u16string JoinWithBlank(std::u16string_view left, std::u16string_view right) {
    std::u16string joined(left);
    joined += u' ';
    joined += right;
    return std::u16string(TrimBlanks(joined));
}

// A name as the card means it: quoted-printable decoded, escapes undone, and
// an escaped line break a blank, since a file name holds none.
std::u16string NameFromValue(std::u16string_view raw) {
    std::u16string name = UnescapeVCardText(DecodeVCardValue(raw));
    for (char16_t& c : name) {
        if (c == u'\n') c = u' ';
    }
    return name;
}

} // namespace

TVCardNames GetVCardNames(std::u16string_view text) {
    TVCardNames names;
    names.full = NameFromValue(GetVCardProperty(text, u"FN"));

    // N is family;given;additional;prefix;suffix. Only the first three count.
    const std::u16string n = GetVCardProperty(text, u"N");
    std::u16string* const fields[] = {&names.last, &names.first, &names.middle};
    const std::vector<std::u16string_view> components = SplitVCardComponents(n);
    for (std::size_t i = 0; i < std::size(fields) && i < components.size(); ++i) {
        *fields[i] = NameFromValue(components[i]);
    }

    if (names.full.empty()) {
        names.full = JoinWithBlank(JoinWithBlank(names.first, names.middle), names.last);
    }
    return names;
}

} // namespace plenquor
