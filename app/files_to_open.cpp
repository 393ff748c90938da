/*
 * Sorts the program's arguments into files to open, names that are not files, and a rest left to
 * the command-line run. It then words the message for the names that are not files.
 */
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
    // A single argument that is exactly "-input" or "-output" sends every argument, unsorted, to
    // the rest.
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
        if (!nameable) {
            split.rest.push_back(arg);
        } else if (isFile(file)) {
            // The kind is chosen from the name alone, by InputKindFor.
            split.files.push_back({file, InputKindFor(file)});
        } else {
            split.notFiles.push_back(file);
        }
    }
    return split;
}

std::string CannotOpenMessage(const std::vector<fs::path>& notFiles) {
    std::string message;
    for (const fs::path& file : notFiles) {
        std::error_code ec;
        // The error code keeps fs::status from throwing; a failed status has an unknown type,
        // which fs::exists reads as no such file.
        const fs::file_status status = fs::status(file, ec);
        const char* why = !fs::exists(status)          ? ": there is no such file."
                          : fs::is_directory(status) ? ": it is a folder, not a file."
                                                     : ": it is not a regular file.";
        // Lines are parted by a line feed, with none after the last.
        if (!message.empty()) message += '\n';
        message += "Cannot open " + Quoted(file) + why;
    }
    return message;
}

} // namespace plenquor
