#include "batch/vcard_names.h"

#include "core/text.h"
#include "input/vcard_property.h"
#include "input/vcard_value.h"

namespace plenquor {
namespace {

std::u16string JoinWithBlank(std::u16string_view left, std::u16string_view right) {
    std::u16string joined(left);
    joined += u' ';
    joined += right;
    return std::u16string(TrimBlanks(joined));
}

} // namespace

TVCardNames GetVCardNames(std::u16string_view text) {
    TVCardNames names;
    names.full = DecodeVCardValue(GetVCardProperty(text, u"FN"));

    // N is family;given;additional;prefix;suffix. Only the first three count.
    const std::u16string n = GetVCardProperty(text, u"N");
    std::u16string* const fields[] = {&names.last, &names.first, &names.middle};
    std::u16string_view rest = n;
    for (std::u16string* field : fields) {
        const size_t separator = rest.find(u';');
        *field = DecodeVCardValue(rest.substr(0, separator));
        if (separator == std::u16string_view::npos) break;
        rest.remove_prefix(separator + 1);
    }

    if (names.full.empty()) {
        names.full = JoinWithBlank(JoinWithBlank(names.first, names.middle), names.last);
    }
    return names;
}

} // namespace plenquor
