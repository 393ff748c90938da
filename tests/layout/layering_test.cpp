// Reads every #include of the sources and checks it against the layering of
// the program: the encoder stands alone, nothing headless reaches a window
// library, and each folder uses only the folders beneath it.
#include "tests/support/source_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

struct Include {
    fs::path file;  // relative to the source folder
    int line = 0;
    bool angled = false;  // <...> rather than "..."
    std::string name;
};

// The bracket and the name of an #include line, or nothing.
std::optional<std::pair<char, std::string>> ParseInclude(std::string_view line) {
    const auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || (line.front() != '<' && line.front() != '"')) return std::nullopt;
    const char open = line.front();
    const size_t close = line.find(open == '<' ? '>' : '"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::make_pair(open, std::string(line.substr(1, close - 1)));
}

std::vector<Include> IncludesOf(const std::string& folder) {
    std::vector<Include> includes;
    const fs::path root = testing::SourceFolder();
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            if (const auto include = ParseInclude(text)) {
                includes.push_back({fs::relative(entry.path(), root), number, include->first == '<', include->second});
            }
        }
    }
    return includes;
}

std::string FolderOf(const std::string& name) { return name.substr(0, name.find('/')); }

bool IsQt(const Include& include) { return include.angled && include.name.starts_with("Q"); }

// A standard C++ header: no extension and no folder (<vector>, <cstdint>).
bool IsStandardLibrary(const Include& include) {
    return include.angled && include.name.find_first_of("./") == std::string::npos;
}

struct Layer {
    std::string folder;
    std::vector<std::string> mayUse;  // project folders its sources may include, besides itself
};

// The headless folders, from the bottom up. cli is a front end and may use
// every headless folder, never the windows.
const Layer kLayers[] = {
    {"core", {}},
    {"qr", {"core"}},
    {"render", {"core", "qr"}},
    {"labels", {"core", "qr", "render"}},
    {"verify", {"core", "qr", "render"}},
    {"input", {"core"}},
    {"spreadsheet", {"core", "input"}},
    {"batch", {"core", "qr", "render", "labels", "input"}},
    {"app", {"core", "qr", "render", "labels", "input", "spreadsheet", "batch"}},
    {"cli", {"core", "qr", "render", "labels", "input", "spreadsheet", "batch", "app", "verify"}},
    {"web", {"core", "app"}},
    {"documents", {"core", "qr", "render", "labels", "verify", "input", "spreadsheet", "batch"}},
};

// The windows sit on top of everything headless.
const Layer kWindows{"gui", {"core", "qr", "render", "labels", "verify", "input", "spreadsheet", "batch", "app", "web"}};

TEST(Layering, EachFolderIncludesOnlyTheFoldersBeneathIt) {
    std::vector<Layer> layers(std::begin(kLayers), std::end(kLayers));
    layers.push_back(kWindows);
    for (const Layer& layer : layers) {
        for (const Include& include : IncludesOf(layer.folder)) {
            if (include.angled) continue;
            const std::string folder = FolderOf(include.name);
            const bool allowed = folder == layer.folder ||
                                 std::find(layer.mayUse.begin(), layer.mayUse.end(), folder) != layer.mayUse.end();
            EXPECT_TRUE(allowed) << include.file.string() << ":" << include.line << " includes " << include.name;
        }
    }
}

TEST(Layering, TheEncoderUsesOnlyTheStandardLibraryAndTheUtfPartOfCore) {
    for (const Include& include : IncludesOf("qr")) {
        const bool allowed = IsStandardLibrary(include) || FolderOf(include.name) == "qr" ||
                             include.name == "core/utf.h" || include.name == "core/errors.h";
        EXPECT_TRUE(allowed) << include.file.string() << ":" << include.line << " includes " << include.name;
    }
}

TEST(Layering, NothingHeadlessIncludesQt) {
    // Benchmarks and tests of headless code stay headless too.
    std::vector<std::string> folders;
    for (const Layer& layer : kLayers) {
        folders.push_back(layer.folder);
        folders.push_back("tests/" + layer.folder);
    }
    for (const std::string& folder : folders) {
        if (!std::filesystem::exists(testing::SourceFolder() / folder)) continue;
        for (const Include& include : IncludesOf(folder)) {
            EXPECT_FALSE(IsQt(include)) << include.file.string() << ":" << include.line << " includes " << include.name;
        }
    }
}

TEST(Layering, TheRulesSeeTheSources) {
    // A moved folder must not make the checks above pass on nothing.
    for (const Layer& layer : kLayers) EXPECT_FALSE(IncludesOf(layer.folder).empty()) << layer.folder;
    EXPECT_FALSE(IncludesOf(kWindows.folder).empty());
    const auto qt = IncludesOf(kWindows.folder);
    EXPECT_TRUE(std::any_of(qt.begin(), qt.end(), IsQt)) << "the windows use Qt";
    EXPECT_TRUE(IsQt({"x", 1, true, "QtWidgets/QMainWindow"}));
    EXPECT_TRUE(IsStandardLibrary({"x", 1, true, "vector"}));
    EXPECT_FALSE(IsStandardLibrary({"x", 1, true, "png.h"}));
}

} // namespace
} // namespace plenquor
