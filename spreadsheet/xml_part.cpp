/*
 * Adapts a TXmlCallbacks set to TXmlHandler so a part can be parsed with lambdas. ReadXmlPart
 * opens the part with its bound and parses it to the end. PartFrom resolves a relationship target
 * against the part that names it.
 */
#include "spreadsheet/xml_part.h"

#include <vector>

namespace plenquor {
namespace {

class TCallbackHandler : public TXmlHandler {
public:
    explicit TCallbackHandler(const TXmlCallbacks& callbacks) : FCallbacks(callbacks) {}
    void Start(const TXmlName& name, const TXmlAttributes& attributes) override { FCallbacks.start(name, attributes); }
    void End(const TXmlName& name) override { FCallbacks.end(name); }
    void Text(std::string_view text) override { FCallbacks.text(text); }

private:
    // Held by reference: ReadXmlPart keeps the callbacks and the handler on its stack for the
    // whole parse.
    const TXmlCallbacks& FCallbacks;
};

} // namespace

void ReadXmlPart(const TWorkbookArchive& archive, const std::string& part, const TXmlCallbacks& callbacks,
                 std::uint64_t bound) {
    const auto reading = archive.Open(part, bound);
    TCallbackHandler handler(callbacks);
    TXmlStream(*reading, handler).ReadToEnd();
}

// Unless target starts with "/", the source's folder is split into steps. The target's steps are
// then applied: ".." drops one step, and "." and empty steps are skipped. Example:
// "xl/worksheets/sheet1.xml" with "../drawings/d.xml" gives steps xl, worksheets; ".." leaves xl,
// and the result is "xl/drawings/d.xml". A ".." above the root is ignored.
std::string PartFrom(std::string_view source, std::string_view target) {
    std::vector<std::string_view> steps;
    if (target.empty() || target[0] != '/') {
        // A source with no slash, such as "" for the root relationships, has an empty folder.
        std::string_view folder = source.substr(0, source.rfind('/') == std::string_view::npos ? 0 : source.rfind('/'));
        while (!folder.empty()) {
            const std::size_t slash = folder.find('/');
            steps.push_back(folder.substr(0, slash));
            folder = slash == std::string_view::npos ? std::string_view{} : folder.substr(slash + 1);
        }
    }
    while (!target.empty()) {
        const std::size_t slash = target.find('/');
        const std::string_view step = target.substr(0, slash);
        target = slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
    }
    std::string part;
    for (const std::string_view step : steps) part += (part.empty() ? "" : "/") + std::string(step);
    return part;
}

} // namespace plenquor
