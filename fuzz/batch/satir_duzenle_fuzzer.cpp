// Input: one mode byte (see fuzz_text.h), then the template and the item
// text separated by the first U+0000. The item number is the text's length.
#include <cstddef>
#include <cstdint>

#include "batch/file_name_template.h"
#include "batch/sanitize_file_name.h"
#include "fuzz/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    const std::u16string text = fuzz::TextFromBytes(data, size);
    const size_t separator = text.find(u'\0');
    const std::u16string_view all(text);
    const std::u16string_view formula = all.substr(0, separator);
    const std::u16string_view item = separator == std::u16string::npos ? u"" : all.substr(separator + 1);

    const std::u16string name = SatirDuzenle(formula, item, text.size());

    fuzz::Require(!name.empty() && name.size() <= kMaxFileNameLength);
    // Only a cut at the length limit may leave a blank or control at the end.
    fuzz::Require(name.front() > 0x20 && (name.back() > 0x20 || name.size() == kMaxFileNameLength));
    fuzz::Require(name.find_first_of(u"\"*+,/:;<=>?[\\]^|") == std::u16string::npos);
    return 0;
}
