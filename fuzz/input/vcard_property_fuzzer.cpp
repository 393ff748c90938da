// Input: one mode byte (see fuzz_text.h), then a vCard text. The property
// name is the text's first line, so names with odd characters are tried too.
#include <cstddef>
#include <cstdint>

#include "core/text.h"
#include "batch/vcard_names.h"
#include "input/vcard_property.h"
#include "input/vcard_value.h"
#include "fuzz/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    const std::u16string text = fuzz::TextFromBytes(data, size);
    const std::u16string_view name = std::u16string_view(text).substr(0, text.find_first_of(u"\r\n"));

    const std::u16string value = GetVCardProperty(text, name);
    fuzz::Require(TrimBlanks(value).size() == value.size());

    const std::u16string decoded = DecodeVCardValue(value);
    if (value.find(u'=') == std::u16string::npos) {
        fuzz::Require(decoded == value);
    } else {
        fuzz::Require(fuzz::IsWellFormedUtf16(decoded));
    }

    const TVCardNames names = GetVCardNames(text);
    fuzz::Require(TrimBlanks(names.full).size() == names.full.size() ||
                  GetVCardProperty(text, u"FN").find(u'=') != std::u16string::npos);
    return 0;
}
