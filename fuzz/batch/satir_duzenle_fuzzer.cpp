// Input: one mode byte (see fuzz_text.h), then the template and the item
// text separated by the first U+0000. The item number is the text's length.
#include <cstddef>
#include <cstdint>

#include "batch/file_name_template.h"
#include "batch/sanitize_file_name.h"
#include "core/utf.h"
#include "fuzz/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    const std::u16string text = fuzz::TextFromBytes(data, size);
    const size_t separator = text.find(u'\0');
    const std::u16string_view all(text);
    const std::u16string_view formula = all.substr(0, separator);
    const std::u16string_view item = separator == std::u16string::npos ? u"" : all.substr(separator + 1);

    const std::u16string name = SatirDuzenle(formula, item, text.size());

    const size_t bytes = Utf8Length(name);
    fuzz::Require(!name.empty() && name.size() <= kMaxFileNameLength && bytes <= kMaxFileNameBytes);
    fuzz::Require(bytes == ToUtf8(name).size());
    // Only a cut at a limit may leave a blank at the end.
    const bool cut = name.size() >= kMaxFileNameLength - 1 || bytes + 4 > kMaxFileNameBytes;
    fuzz::Require(name.front() > 0x20 && (name.back() > 0x20 || (cut && name.back() == u' ')));
    fuzz::Require(name.find_first_of(u"\"*+,/:;<=>?[\\]^|") == std::u16string::npos);
    for (const char16_t c : name) fuzz::Require(c >= 0x20 && c != 0x7F);
    return 0;
}
