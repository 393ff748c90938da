/*
 * Tests how start-up arguments are split into files to open, names that are no files, and a
 * remainder kept for a command-line run. Whether a name is a file is decided by a lambda over a
 * fixed set. It then tests IsFileToOpen on real files, links, a folder and a device, and the
 * message CannotOpenMessage builds for each kind of failure.
 */
#include "app/files_to_open.h"

#include "core/text.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::u16string>;

TEST(SplitOpenArguments, OpensExistingFilesAndNamesTheOthersUnlessTheLineIsACommandLineRun) {
    // Existence is decided by this set alone, so the splitting is tested without touching the
    // disk.
    const std::set<fs::path> existing = {"list.txt", "cards.vcf", "table.CSV", "/home/a b/Grüße.txt", "-input.txt"};
    const auto isFile = [&](const fs::path& file) { return existing.count(file) > 0; };
    struct TCase {
        const char* name;
        Args args;
        std::vector<std::string> files;
        std::vector<std::string> notFiles;
        Args rest;
    };
    // As soon as an argument is exactly -input or -output, every argument goes to rest and nothing
    // opens, even names in the set. A switch inside a longer argument, as in -input.txt, does not
    // count. An empty argument, or one holding a NUL, goes to rest rather than to notFiles.
    const TCase cases[] = {
        {"no arguments", {}, {}, {}, {}},
        {"files in argument order", {u"cards.vcf", u"list.txt"}, {"cards.vcf", "list.txt"}, {}, {}},
        {"a name with blanks and letters beyond ASCII", {u"/home/a b/Grüße.txt"}, {"/home/a b/Grüße.txt"}, {}, {}},
        {"a missing file is named, the others open", {u"list.txt", u"missing.txt"}, {"list.txt"}, {"missing.txt"},
         {}},
        {"nothing but missing files", {u"missing.txt", u"other"}, {}, {"missing.txt", "other"}, {}},
        {"-input makes a command-line run, files and all",
         {u"-input", u"list.txt", u"-output", u"a.png"}, {}, {}, {u"-input", u"list.txt", u"-output", u"a.png"}},
        {"-output alone makes a command-line run too", {u"/text:", u"list.txt", u"-output", u"a.png"}, {}, {},
         {u"/text:", u"list.txt", u"-output", u"a.png"}},
        {"a switch inside a file name is a file name", {u"-input.txt"}, {"-input.txt"}, {}, {}},
        {"an empty argument", {u""}, {}, {}, {u""}},
        {"a name cut by a NUL names no file", {std::u16string(u"list.txt\0x", 10)}, {}, {},
         {std::u16string(u"list.txt\0x", 10)}},
    };
    for (const TCase& c : cases) {
        const TOpenArguments split = SplitOpenArguments(c.args, isFile);
        std::vector<std::string> files;
        for (const TFileToOpen& file : split.files) files.push_back(file.file.string());
        std::vector<std::string> notFiles;
        for (const fs::path& file : split.notFiles) notFiles.push_back(file.string());
        EXPECT_EQ(files, c.files) << c.name;
        EXPECT_EQ(notFiles, c.notFiles) << c.name;
        EXPECT_EQ(split.rest, c.rest) << c.name;
    }
}

TEST(IsFileToOpen, AcceptsRegularFilesAndLinksToThem) {
    const testing::TempFolder folder;
    const fs::path file = folder.Write("list.txt", "a\n");
    fs::create_directory(folder / "folder");
    fs::create_symlink(file, folder / "link.txt");
    fs::create_symlink(folder / "gone.txt", folder / "dangling.txt");
    struct TCase {
        fs::path path;
        bool open;
    };
    // A link is followed to its target, so a dangling link fails like a missing file. A folder and
    // a device are refused although they exist.
    const TCase cases[] = {
        {file, true},
        {folder / "link.txt", true},
        {folder / "folder", false},
        {folder / "dangling.txt", false},
        {folder / "missing.txt", false},
        {"/dev/null", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(IsFileToOpen(c.path), c.open) << c.path;
}

TEST(CannotOpenMessage, NamesEachFileWithWhyItDoesNotOpen) {
    const testing::TempFolder folder;
    fs::create_directory(folder / "cards");
    // The reason follows what the path is: missing, a folder, or present but no regular file, as
    // /dev/null is. The lines are joined by newlines, with none after the last.
    const std::string message = CannotOpenMessage({folder / "gone.txt", folder / "cards", "/dev/null"});
    EXPECT_EQ(message, "Cannot open " + Quoted(folder / "gone.txt") + ": there is no such file.\n" +
                           "Cannot open " + Quoted(folder / "cards") + ": it is a folder, not a file.\n" +
                           "Cannot open \"/dev/null\": it is not a regular file.");
}

} // namespace
} // namespace plenquor
