#include "app/command_line_run.h"

#include "app/option_tables.h"
#include "app/settings_ini.h"
#include "app/stored_options.h"
#include "core/text.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "core/errors.h"
#include "input/text_line_pieces.h"
#include "input/text_reader.h"
#include "qr/dropped_characters.h"
#include "render/picture_size.h"
#include "render/symbol_fit.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace plenquor {
namespace {

constexpr int kSizeWhenNotANumber = 1000;
// "-input " opens the line; its characters are skipped unread.
constexpr size_t kInputStart = 7;

// The text from `start` (0-based) to its end; empty when `start` is past it.
std::u16string_view Rest(std::u16string_view text, size_t start) {
    return start < text.size() ? text.substr(start) : std::u16string_view();
}

// Looks for the switch in the line. When found, returns its value (the rest
// of the line after the switch and one more character, trimmed) and leaves
// in the line only what stands before the blank in front of the switch.
std::optional<std::u16string> TakeSwitch(std::u16string& line, std::u16string_view name) {
    const size_t at = line.find(name);
    if (at == std::u16string::npos) return std::nullopt;
    std::u16string value(TrimBlanks(Rest(line, at + name.size() + 1)));
    // A switch at the very start has nothing (not even a blank) before it.
    line.resize(at == 0 ? 0 : at - 1);
    return value;
}

std::optional<int> TakeSize(std::u16string& line, std::u16string_view name) {
    const auto value = TakeSwitch(line, name);
    if (!value) return std::nullopt;
    return ParseIniInteger(*value).value_or(kSizeWhenNotANumber);
}

// A text too long or odd for a file name names no file; one with a NUL
// would be cut there by the system and name another.
bool NamesRegularFile(std::u16string_view name) {
    if (name.empty() || name.find(u'\0') != std::u16string_view::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(name)), ec);
}

// The margin the program's settings hold; the default when they cannot be read.
int StoredMargin(const std::filesystem::path& settingsFile) {
    try {
        return ReadStoredOptions(TSettingsIni::Load(settingsFile)).margin;
    } catch (const std::exception&) {
        return TStoredOptions{}.margin;
    }
}

} // namespace

bool TCommandLineRun::IsValid() const { return hasOutput && !input.empty() && !output.empty(); }

TCommandLineRun ParseCommandLineRun(const std::vector<std::u16string>& args) {
    TCommandLineRun run;
    if (args.empty()) return run;

    std::u16string line;
    for (const auto& arg : args) {
        line += arg;
        line += u' ';
    }
    // Each search takes the rest of the line, so the last switch is looked
    // for first.
    const std::size_t height = line.find(u"-height");
    const std::size_t width = line.find(u"-width");
    if (height != std::u16string::npos && width != std::u16string::npos && height < width) {
        run.warnings.push_back("-height stands before -width, so the height's value takes in \"-width\" and what "
                               "follows, and the width is left as it was; write -width before -height.");
    }
    run.height = TakeSize(line, u"-height");
    run.width = TakeSize(line, u"-width");
    if (auto output = TakeSwitch(line, u"-output")) {
        run.hasOutput = true;
        run.output = std::move(*output);
        run.input = std::u16string(Rest(line, kInputStart));
    }
    return run;
}

TPictureSize CommandLinePictureSize(const TCommandLineRun& run, TPictureSize stored,
                                    const std::filesystem::path& settingsFile) {
    const TPictureSize size{run.width.value_or(stored.width), run.height.value_or(stored.height)};
    const std::string stores = " in \"" + settingsFile.string() + "\"";
    const std::string widthFrom = run.width ? "\"-width\"" : "\"Width\"" + stores;
    const std::string heightFrom = run.height ? "\"-height\"" : "\"Height\"" + stores;
    try {
        RequireValidPictureSize(size);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " The width comes from " + widthFrom + ", the height from " +
                    heightFrom + ".");
    }
    // Such a picture holds no symbol that decodes, and once stored it would
    // fail every later run that takes the stored size.
    RequireSizeHoldsSmallestSymbol(size, StoredMargin(settingsFile),
                                   "the width from " + widthFrom + ", the height from " + heightFrom);
    return size;
}

std::u16string CommandLineText(const std::u16string& input, std::size_t longestText) {
    if (!NamesRegularFile(input)) return input;
    const std::filesystem::path file(ToUtf8(input));
    std::error_code error;
    if (const std::uintmax_t bytes = std::filesystem::file_size(file, error);
        !error && bytes > LineBytesToRead(longestText)) {
        throw DataTooLongError("The text of \"" + file.string() + "\" is too long for a QR Code: its " +
                               std::to_string(bytes) + " bytes hold more than the largest symbol can.");
    }
    std::vector<std::u16string> lines;
    ReadTextLines(file, TTextEncoding::kAutomatic, lines);
    std::u16string text;
    for (const auto& line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

std::optional<std::string> DroppedCharactersWarning(const std::u16string& text, TQRCodeEncoding encoding) {
    const std::size_t count = DroppedCharacterCount(text, encoding);
    if (count == 0) return std::nullopt;
    return "the encoding " + ToUtf8(ChoiceByValue(kQREncodingChoices, encoding)->caption) + " leaves out " +
           std::to_string(count) + (count == 1 ? " character" : " characters") + " of the text; its symbol goes without " +
           (count == 1 ? "it." : "them.");
}

} // namespace plenquor
