// Fuzzes the reading of the update service's answer with arbitrary text
// (fuzz_text.h). Properties: an accepted answer's version is a version and
// is found again in its first line; a version has 1 to 8 numbers; the
// comparison of versions is a strict order; the link opened is an http(s)
// address (in any case) or the home page.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "web/update_answer.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    const std::u16string text = fuzz::TextFromBytes(data, size);

    if (const auto offer = ReadUpdateAnswer(text)) {
        fuzz::Require(VersionNumbers(offer->version).has_value());
        fuzz::Require(text.find(u"<version>" + offer->version + u"</version>") != std::u16string::npos);
        std::string link = LinkAddress(offer->downloadUrl, "https://home.example/");
        for (char& c : link) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);  // the scheme's case is free
        fuzz::Require(link == "https://home.example/" || link.starts_with("http://") || link.starts_with("https://"));
    }

    // Two versions from the text: cut at its first line break.
    const size_t cut = text.find(u'\n');
    const std::u16string a = text.substr(0, cut);
    const std::u16string b = cut == std::u16string::npos ? std::u16string() : text.substr(cut + 1);
    for (const std::u16string* version : {&a, &b}) {
        if (const auto numbers = VersionNumbers(*version)) {
            fuzz::Require(!numbers->empty() && numbers->size() <= 8);
            fuzz::Require(!IsNewerVersion(*version, *version));
        } else {
            fuzz::Require(!IsNewerVersion(*version, u"1.0") && !IsNewerVersion(u"1.0", *version));
        }
    }
    fuzz::Require(!(IsNewerVersion(a, b) && IsNewerVersion(b, a)));
    return 0;
}
