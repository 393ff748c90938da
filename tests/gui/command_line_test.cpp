// The desktop program started with a command line, as a separate process
// without a display: it makes one picture from the stored settings and the
// arguments, and ends.
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the program in a folder of its own, so its settings.ini (kept
// beside the program) belongs to this test alone; its document module
// beside it too.
class CommandLine : public ::testing::Test {
protected:
    static constexpr int kTimeoutSeconds = 60;

    void SetUp() override {
        fs::copy_file(PLENQUOR_DESKTOP_PROGRAM, FFolder / "plenquor");
        const fs::path module = PLENQUOR_DOCUMENT_MODULE;
        fs::create_directory(FFolder / module.parent_path().filename());
        fs::create_symlink(module, FFolder / module.parent_path().filename() / module.filename());
        // No display: the program must choose the offscreen platform itself.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }

    ProcessResult Start(const std::vector<std::string>& arguments) {
        return RunProcess(FFolder / "plenquor", arguments, FFolder.path(), "", kTimeoutSeconds);
    }

    TempFolder FFolder;
};

TEST_F(CommandLine, MakesOnePictureOfTheStoredSizeAndEnds) {
    FFolder.Write("settings.ini", "[Settings]\r\nWidth=330\r\nHeight=250\r\nColor=255\r\n");
    const fs::path output = FFolder / "out" / "a.png";
    fs::create_directory(FFolder / "out");
    const ProcessResult run = Start({"-input", "abc", "-output", output.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const DecodedPicture picture = ReadPngFile(output);
    EXPECT_EQ(picture.width, 330);
    EXPECT_EQ(picture.height, 250);
    EXPECT_EQ(DecodeQrBytes(picture.Gray()), std::vector<std::string>{"abc"});
}

// The switches are searched from the end: -height, then -width, then
// -output, each taking everything after it.
TEST_F(CommandLine, WidthAndHeightComeFromTheEndOfTheLine) {
    struct Case {
        const char* name;
        std::vector<std::string> sizeArguments;
        int width, height;
    };
    const Case cases[] = {
        {"width then height", {"-width", "500", "-height", "400"}, 500, 400},
        {"height alone keeps the stored width", {"-height", "400"}, 1000, 400},
        {"height before width reads 400 -width 500", {"-height", "400", "-width", "500"}, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(FFolder / "settings.ini");
        std::vector<std::string> arguments = {"-input", "Hello", "World", "-output", (FFolder / "b.png").string()};
        arguments.insert(arguments.end(), c.sizeArguments.begin(), c.sizeArguments.end());
        const ProcessResult run = Start(arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const DecodedPicture picture = ReadPngFile(FFolder / "b.png");
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(DecodeQrBytes(picture.Gray()), std::vector<std::string>{"Hello World"});
    }
}

TEST_F(CommandLine, AnInputNamingAFileEncodesItsLinesWithCrLf) {
    const fs::path input = FFolder.Write("text.txt", "line one\nline two");
    const ProcessResult run = Start({"-input", input.string(), "-output", (FFolder / "c.png").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(DecodeQrBytes(ReadPngFile(FFolder / "c.png").Gray()),
              std::vector<std::string>{"line one\r\nline two\r\n"});
}

TEST_F(CommandLine, TheExtensionPicksTheFormat) {
    const struct {
        const char* name;
        const char* start;
    } cases[] = {{"d.JPEG", "\xFF\xD8\xFF"}, {"d.svg", "<svg xmlns="}, {"d.Pdf", "%PDF-"}};
    for (const auto& c : cases) {
        const ProcessResult run = Start({"-input", "format", "-output", (FFolder / c.name).string()});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_TRUE(ReadBytes(FFolder / c.name).starts_with(c.start)) << c.name;
    }
}

// Without a display no one could use a window left open: the run ends with
// the message on standard error.
TEST_F(CommandLine, WithoutADisplayAFailureEndsTheRun) {
    const ProcessResult invalid = Start({"-input", "abc"});
    EXPECT_EQ(invalid.exitStatus, 2);
    EXPECT_NE(invalid.err.find("Invalid Command Line Arguments!"), std::string::npos) << invalid.err;

    const ProcessResult unwritable = Start({"-input", "abc", "-output", (FFolder / "no such folder" / "e.png").string()});
    EXPECT_EQ(unwritable.exitStatus, 1);
    EXPECT_NE(unwritable.err.find("e.png"), std::string::npos) << unwritable.err;

    const ProcessResult none = Start({});
    EXPECT_EQ(none.exitStatus, 2);
    EXPECT_NE(none.err.find("-output"), std::string::npos) << none.err;
}

// Characters the stored encoding cannot hold are left out of the symbol,
// as they always were, but said on standard error.
TEST_F(CommandLine, WarnsOfCharactersTheEncodingLeavesOut) {
    FFolder.Write("settings.ini", "[Settings]\r\nEncoding=Numeric\r\n");
    const ProcessResult dropped = Start({"-input", "12a34", "-output", (FFolder / "g.png").string()});
    EXPECT_EQ(dropped.exitStatus, 0) << dropped.err;
    EXPECT_NE(dropped.err.find("plenquor: warning: the encoding Numeric leaves out 1 character"), std::string::npos)
        << dropped.err;
    EXPECT_EQ(DecodeQrBytes(ReadPngFile(FFolder / "g.png").Gray()), std::vector<std::string>{"1234"});

    const ProcessResult kept = Start({"-input", "1234", "-output", (FFolder / "h.png").string()});
    EXPECT_EQ(kept.exitStatus, 0) << kept.err;
    EXPECT_EQ(kept.err.find("warning"), std::string::npos) << kept.err;
}

// -height written before -width takes the width into its value, as the
// command line always read it, and says so.
TEST_F(CommandLine, WarnsOfAHeightBeforeTheWidth) {
    const ProcessResult run =
        Start({"-input", "abc", "-output", (FFolder / "w.png").string(), "-height", "400", "-width", "500"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("plenquor: warning: -height stands before -width"), std::string::npos) << run.err;
}

// A Qt platform that shows nothing, set by the user, is no display: the run
// ends as it does without one.
TEST_F(CommandLine, AnOffscreenPlatformSetByTheUserEndsTheRun) {
    for (const char* platform : {"offscreen", "minimal"}) {
        SCOPED_TRACE(platform);
        setenv("QT_QPA_PLATFORM", platform, 1);
        const ProcessResult run = Start({"-input", "abc", "-output", (FFolder / "f.png").string()});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(DecodeQrBytes(ReadPngFile(FFolder / "f.png").Gray()), std::vector<std::string>{"abc"});
        const ProcessResult invalid = Start({"-input", "abc"});
        EXPECT_EQ(invalid.exitStatus, 2) << invalid.err;
    }
    unsetenv("QT_QPA_PLATFORM");
}

// "-platform offscreen" chooses a platform without a screen as the
// environment does, even with a display set: an error must end the run
// instead of waiting in a message box no one sees.
TEST_F(CommandLine, AnOffscreenPlatformOnTheCommandLineEndsTheRun) {
    setenv("DISPLAY", ":4242", 1);
    const ProcessResult bad =
        Start({"-platform", "offscreen", "-input", "Hello", "-output", (FFolder / "h.png").string(), "-width", "0"});
    unsetenv("DISPLAY");
    EXPECT_FALSE(bad.timedOut);
    EXPECT_EQ(bad.exitStatus, 2) << bad.err;
    EXPECT_NE(bad.err.find("0 x 1000"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(FFolder / "h.png"));
}

// A size that cannot be made is refused before it is stored: a later run
// must not inherit it. A bad stored size is named with its file and key.
TEST_F(CommandLine, ASizeThatCannotBeMadeIsRefusedAndNotStored) {
    const fs::path output = FFolder / "s.png";
    const ProcessResult bad = Start({"-input", "Hello", "-output", output.string(), "-width", "-5", "-height", "-5"});
    EXPECT_EQ(bad.exitStatus, 2) << bad.err;
    EXPECT_NE(bad.err.find("-5 x -5"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("\"-width\""), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(output));
    if (fs::exists(FFolder / "settings.ini")) {
        EXPECT_EQ(ReadBytes(FFolder / "settings.ini").find("-5"), std::string::npos);
    }

    const ProcessResult later = Start({"-input", "Hello", "-output", output.string()});
    EXPECT_EQ(later.exitStatus, 0) << later.err;

    FFolder.Write("settings.ini", "[Settings]\r\nWidth=-5\r\n");
    const ProcessResult stored = Start({"-input", "Hello", "-output", (FFolder / "t.png").string()});
    EXPECT_EQ(stored.exitStatus, 2) << stored.err;
    EXPECT_NE(stored.err.find("\"Width\" in \"" + (FFolder / "settings.ini").string()), std::string::npos) << stored.err;
    EXPECT_FALSE(fs::exists(FFolder / "t.png"));
}

// A text far too long for a symbol is refused as such: it is not laid out
// in the window first, which once took hours for ten megabytes.
TEST_F(CommandLine, ATextOfMegabytesEndsAsTooLong) {
    const fs::path input = FFolder.Write("long.txt", std::string(10'000'000, 'a'));
    const ProcessResult run = Start({"-input", input.string(), "-output", (FFolder / "long.png").string()});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("too long"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(FFolder / "long.png"));
}

// The picture goes only to a regular file or a new name: a pipe or a
// folder at the path is someone else's and stays as it was.
TEST_F(CommandLine, AnOutputThatIsNotAFileIsRefusedAndLeftAsItWas) {
    ASSERT_EQ(::mkfifo((FFolder / "pipe").c_str(), 0600), 0);
    fs::create_directory(FFolder / "folder.png");
    for (const char* name : {"pipe", "folder.png"}) {
        SCOPED_TRACE(name);
        const fs::path output = FFolder / name;
        const fs::file_type before = fs::status(output).type();
        const ProcessResult run = Start({"-input", "Hello", "-output", output.string()});
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_NE(run.err.find(output.string()), std::string::npos) << run.err;
        EXPECT_EQ(fs::status(output).type(), before);
    }
}

// A picture saved through a link the user gave replaces the file the link
// points to, which keeps its owner, group and mode. Giving a file to another
// user needs root.
TEST_F(CommandLine, AnOutputThroughALinkKeepsTheTargetsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    const fs::path target = FFolder.Write("theirs.png", "their picture");
    ASSERT_EQ(::chown(target.c_str(), 54321, 54322), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_symlink("theirs.png", FFolder / "link.png");
    const ProcessResult run = Start({"-input", "abc", "-output", (FFolder / "link.png").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(FFolder / "link.png"));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 54321u);
    EXPECT_EQ(after.st_gid, 54322u);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(DecodeQrBytes(ReadPngFile(target).Gray()), std::vector<std::string>{"abc"});
}

// A settings.ini that is a link, or larger than any the program writes, is
// not its own: the run says so naming it, makes the picture on the default
// options, and leaves the file (and what a link points to) as it was, even
// when the command line changes the stored size.
TEST_F(CommandLine, ARefusedSettingsFileIsLeftAsItWasAndTheDefaultsAreUsed) {
    const std::string huge = "[Settings]\r\nWidth=330\r\n" + std::string(1024 * 1024, ';');
    const struct {
        const char* what;
        bool link;
        const char* said;
    } cases[] = {
        {"a link to another file", true, "is a symbolic link"},
        {"a file over 1 MiB", false, "more than the 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(FFolder / "settings.ini");
        const fs::path held = c.link ? FFolder.Write("passwd", "root:x:0:0:root:/root:/bin/bash\n")
                                     : FFolder.Write("settings.ini", huge);
        const std::string before = ReadBytes(held);
        if (c.link) fs::create_symlink("passwd", FFolder / "settings.ini");
        const fs::path output = FFolder / "h.png";

        const ProcessResult run = Start({"-input", "abc", "-output", output.string(), "-width", "300", "-height", "200"});

        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.err.find("\"" + (FFolder / "settings.ini").string() + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("default options"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(held), before);
        EXPECT_EQ(fs::is_symlink(FFolder / "settings.ini"), c.link);
        EXPECT_FALSE(fs::exists(FFolder / "settings.ini.bad"));
        const DecodedPicture picture = ReadPngFile(output);
        EXPECT_EQ(picture.width, 300);
        EXPECT_EQ(DecodeQrBytes(picture.Gray()), std::vector<std::string>{"abc"});
        fs::remove(FFolder / "passwd");
    }
}

// Without its settings store the program does not start: it says why and
// ends with status 1.
TEST_F(CommandLine, ASettingsStoreThatCannotBeOpenedEndsStartUpWithAMessage) {
    fs::create_directory(FFolder / "settings.ini");
    fs::create_directory(FFolder / "settings.ini.bad");
    FFolder.Write("settings.ini.bad/kept", "so that nothing can be renamed onto it");
    const ProcessResult run = Start({"-input", "abc", "-output", (FFolder / "g.png").string()});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("settings.ini"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(FFolder / "g.png"));
}

} // namespace
} // namespace plenquor::testing
