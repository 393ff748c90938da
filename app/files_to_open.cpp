#include "app/files_to_open.h"

#include "core/text.h"
#include "core/utf.h"

#include <algorithm>
#include <system_error>

namespace plenquor {

namespace fs = std::filesystem;

bool IsFileToOpen(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

TOpenArguments SplitOpenArguments(const std::vector<std::u16string>& args,
                                  const std::function<bool(const fs::path&)>& isFile) {
    TOpenArguments split;
    const bool commandLineRun = std::any_of(args.begin(), args.end(), [](const std::u16string& arg) {
        return arg == u"-input" || arg == u"-output";
    });
    if (commandLineRun) {
        split.rest = args;
        return split;
    }
    for (const std::u16string& arg : args) {
        // A NUL would cut the name short and name another file.
        const bool nameable = !arg.empty() && arg.find(u'\0') == std::u16string::npos;
        const fs::path file(ToUtf8(arg));
        if (nameable && isFile(file)) {
            split.files.push_back({file, InputKindFor(file)});
        } else {
            split.rest.push_back(arg);
        }
    }
    return split;
}

} // namespace plenquor
