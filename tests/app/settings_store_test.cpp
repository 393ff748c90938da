/*
 * Tests how the settings store finds its folder, opens settings.ini and writes it back.
 * ChooseSettingsFolder picks the program folder when IsFolderWritable says it can hold a file and
 * no per-user marker is there; otherwise it picks a vendor and product folder under the
 * application data folder, which it creates. FindSettingsFolder makes the same choice but creates
 * nothing. OpenSettings loads the file into a TSettingsIni, putting aside files it cannot read or
 * decode and refusing links and oversized files. Every WriteSetting writes the file at once, and a
 * failed write leaves the old file whole.
 */
#include "app/settings_keys.h"
#include "app/settings_store.h"

#include "core/errors.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Returns the entry names sorted, so listings compare equal whatever order the directory yields
// them in.
std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- IsFolderWritable

TEST(IsFolderWritable, TrueForAWritableFolderAndLeavesNothingBehind) {
    TempFolder dir;
    // The check must remove whatever probe it made, leaving the folder empty.
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_TRUE(FolderListing(dir.path()).empty());
}

TEST(IsFolderWritable, AnExistingChkTmpMakesTheFolderNotWritableAndIsKept) {
    TempFolder dir;
    // The check probes with chk.tmp, so an existing chk.tmp makes it answer false rather than
    // overwrite or delete that file.
    WriteBytes(dir / "chk.tmp", "someone else's");
    EXPECT_FALSE(IsFolderWritable(dir.path()));
    EXPECT_EQ(ReadBytes(dir / "chk.tmp"), "someone else's");
}

TEST(IsFolderWritable, FalseForFoldersThatCannotHoldAFile) {
    TempFolder dir;
    WriteBytes(dir / "plain", "x");
    // A missing folder, a regular file and a path under a regular file all answer false.
    EXPECT_FALSE(IsFolderWritable(dir / "missing"));
    EXPECT_FALSE(IsFolderWritable(dir / "plain"));         // a regular file
    EXPECT_FALSE(IsFolderWritable(dir / "plain" / "sub"));  // under a regular file
}

// ---- ChooseSettingsFolder

TEST(ChooseSettingsFolder, AWritableProgramFolderIsChosenWithATrailingDelimiter) {
    TempFolder program, appdata;
    // The result ends in a path separator, which program.path() / "" adds, and choosing the
    // program folder writes nothing into either folder.
    const fs::path folder = ChooseSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata.path());
    EXPECT_EQ(folder, program.path() / "");
    EXPECT_EQ(folder.string().back(), '/');
    EXPECT_TRUE(FolderListing(appdata.path()).empty());
    EXPECT_TRUE(FolderListing(program.path()).empty());
}

TEST(ChooseSettingsFolder, AProgramFolderWithChkTmpFallsBackToTheApplicationDataFolder) {
    TempFolder program, appdata;
    WriteBytes(program / "chk.tmp", "");
    // Falling back, the chooser creates the vendor and product folders under the application data
    // folder, one level each.
    const fs::path folder = ChooseSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata.path());
    EXPECT_EQ(folder, appdata.path() / "ZANTIV" / "Plenquor" / "");
    EXPECT_TRUE(fs::is_directory(appdata / "ZANTIV"));
    EXPECT_TRUE(fs::is_directory(appdata / "ZANTIV" / "Plenquor"));
}

// An installed program, even one whose folder root can write, keeps its
// settings in the per-user folder, and plenquor-batch finds them there.
TEST(ChooseSettingsFolder, AnInstalledProgramUsesTheApplicationDataFolderThoughItsFolderIsWritable) {
    TempFolder program, appdata;
    // kPerUserSettingsMarker in the program folder sends both the finder and the chooser to the
    // per-user folder though the program folder is writable. The marker stays the program folder's
    // only file.
    WriteBytes(program / std::string(kPerUserSettingsMarker), "");
    const fs::path perUser = appdata.path() / "ZANTIV" / "Plenquor" / "";
    EXPECT_EQ(FindSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata.path()), perUser);
    EXPECT_EQ(ChooseSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata.path()), perUser);
    EXPECT_EQ(FolderListing(program.path()), std::vector<std::string>{std::string(kPerUserSettingsMarker)});
}

TEST(ChooseSettingsFolder, AnUncreatableProgramFolderFallsBackAndTheFileGoesThere) {
    // Tests run as root, for whom read-only folders are writable; a folder
    // under a regular file can be written by nobody.
    TempFolder program, appdata;
    WriteBytes(program / "file", "");
    // "file/bin" cannot be created, so the chooser falls back, and the settings then open from and
    // write to the fallback folder.
    const fs::path folder = ChooseSettingsFolder(u"ZANTIV", u"Plenquor", program / "file" / "bin", appdata.path());
    ASSERT_EQ(folder, appdata.path() / "ZANTIV" / "Plenquor" / "");

    auto ini = OpenSettings(folder);
    // WriteSetting writes the file at once, holding just that entry under [Settings] in the
    // store's fixed form.
    WriteSetting(ini, setting::kWidth, 320);
    EXPECT_EQ(ReadBytes(appdata / "ZANTIV" / "Plenquor" / "settings.ini"),
              std::string(kBom) + "[Settings]\r\nWidth=320\r\n\r\n");
}

TEST(ChooseSettingsFolder, AMissingApplicationDataFolderIsCreated) {
    TempFolder program, home;
    WriteBytes(program / "chk.tmp", "");
    // appdata is ".config" under an empty temporary home, so it does not exist yet. The chooser
    // creates it along with the vendor and product folders.
    const fs::path appdata = home / ".config";
    const fs::path folder = ChooseSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata);
    EXPECT_EQ(folder, appdata / "ZANTIV" / "Plenquor" / "");
    EXPECT_TRUE(fs::is_directory(folder));
}

// A reader of the settings looks where the desktop program keeps them and
// makes no folder on the way.
TEST(FindSettingsFolder, FallsBackLikeChooseSettingsFolderButCreatesNothing) {
    TempFolder program, appdata;
    // The finder returns the program folder while it is writable and the fallback once chk.tmp
    // blocks it, yet the application data folder stays empty.
    EXPECT_EQ(FindSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata.path()), program.path() / "");
    WriteBytes(program / "chk.tmp", "");
    EXPECT_EQ(FindSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), appdata.path()),
              appdata.path() / "ZANTIV" / "Plenquor" / "");
    EXPECT_TRUE(FolderListing(appdata.path()).empty());
}

TEST(ChooseSettingsFolder, AnUncreatableFallbackIsReturnedAndFailsOnlyWhenWritten) {
    TempFolder program, base;
    WriteBytes(program / "chk.tmp", "");
    WriteBytes(base / "file", "");
    // A regular file serves as the application data base, so the fallback cannot be made, but the
    // chooser still returns its path instead of failing.
    const fs::path folder = ChooseSettingsFolder(u"ZANTIV", u"Plenquor", program.path(), base / "file");
    EXPECT_EQ(folder, base / "file" / "ZANTIV" / "Plenquor" / "");

    auto ini = OpenSettings(folder);  // nothing there: an empty document
    // With no file behind it, PPS reads as its default 10.
    EXPECT_EQ(ReadSetting(ini, setting::kPPS), 10);
    // The write to disk fails with FileError only after the document has taken the value.
    EXPECT_THROW(WriteSetting(ini, setting::kPPS, 4), FileError);
    EXPECT_EQ(ReadSetting(ini, setting::kPPS), 4);  // memory keeps the new value
}

// ---- OpenSettings

TEST(OpenSettings, AMissingFileGivesAnEmptyDocumentAndCreatesNothing) {
    TempFolder dir;
    // The file name is settings.ini in the folder given even when no such file exists, and reads
    // give the defaults, LogoRatio 30 here.
    const auto ini = OpenSettings(dir.path());
    EXPECT_EQ(ini.FileName(), dir / "settings.ini");
    EXPECT_EQ(ReadSetting(ini, setting::kLogoRatio), 30);
    EXPECT_TRUE(FolderListing(dir.path()).empty());
}

TEST(OpenSettings, ReadsTheStoredValues) {
    TempFolder dir;
    WriteBytes(dir / "settings.ini", std::string(kBom) + "[Settings]\r\nLogoRatio=12\r\nMargin=Wide\r\n\r\n");
    const auto ini = OpenSettings(dir.path());
    EXPECT_EQ(ReadSetting(ini, setting::kLogoRatio), 12);
    // Margin is a text setting and reads back as the stored text.
    EXPECT_EQ(ReadSetting(ini, setting::kMargin), u"Wide");
}

TEST(OpenSettings, AnUndecodableFileIsKeptAsBadAndAnEmptyDocumentOpens) {
    TempFolder dir;
    // The value holds bytes that cannot be decoded, so OpenSettings renames the file to
    // settings.ini.bad, replacing the older .bad file, and starts from an empty document; Width
    // therefore reads as its default 1000.
    const std::string bad = "[Settings]\r\nWidth=5\r\nOutputFilename=\xFF\xFE broken\r\n";
    WriteBytes(dir / "settings.ini", bad);
    WriteBytes(dir / "settings.ini.bad", "an older one");

    auto ini = OpenSettings(dir.path());
    EXPECT_EQ(ReadSetting(ini, setting::kWidth), 1000);
    // After opening only the .bad file remains, holding the bad bytes unchanged; settings.ini
    // stays absent until the next write.
    EXPECT_EQ(FolderListing(dir.path()), std::vector<std::string>{"settings.ini.bad"});
    EXPECT_EQ(ReadBytes(dir / "settings.ini.bad"), bad);

    WriteSetting(ini, setting::kHeight, 9);  // written again at the next change
    // The new file holds only what was written since the open, and the .bad copy is not touched.
    EXPECT_EQ(ReadBytes(dir / "settings.ini"), std::string(kBom) + "[Settings]\r\nHeight=9\r\n\r\n");
    EXPECT_EQ(ReadBytes(dir / "settings.ini.bad"), bad);
}

TEST(OpenSettings, AnUnreadableFileIsKeptAsBad) {
    TempFolder dir;
    // A folder named settings.ini cannot be read as a file. It is moved aside whole under the .bad
    // name, contents and all, and the defaults are read.
    fs::create_directory(dir / "settings.ini");  // exists, but read() fails
    WriteBytes(dir / "settings.ini" / "inside", "kept");
    const auto ini = OpenSettings(dir.path());
    EXPECT_EQ(ReadSetting(ini, setting::kColor), 0);
    EXPECT_EQ(ReadBytes(dir / "settings.ini.bad" / "inside"), "kept");
    EXPECT_FALSE(fs::exists(dir / "settings.ini"));
}

TEST(OpenSettings, APipeInPlaceOfTheFileIsKeptAsBadInsteadOfBlocking) {
    TempFolder dir;
    // A named pipe can make a read wait for a writer that never comes; the store moves it aside as
    // settings.ini.bad and opens on the defaults, so the test returns.
    ASSERT_EQ(::mkfifo((dir / "settings.ini").c_str(), 0600), 0);
    const auto ini = OpenSettings(dir.path());
    EXPECT_EQ(ReadSetting(ini, setting::kWidth), 1000);
    EXPECT_EQ(fs::status(dir / "settings.ini.bad").type(), fs::file_type::fifo);
}

TEST(OpenSettings, AFileThatCanBeNeitherReadNorKeptAsideIsAnErrorNamingIt) {
    TempFolder dir;
    fs::create_directory(dir / "settings.ini");
    // Both settings.ini and a non-empty settings.ini.bad are folders, so the file can neither be
    // read nor renamed. OpenSettings throws FileError, whose path() is settings.ini and whose
    // message names it.
    fs::create_directory(dir / "settings.ini.bad");
    WriteBytes(dir / "settings.ini.bad" / "occupied", "");  // a rename cannot replace it
    try {
        OpenSettings(dir.path());
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), dir / "settings.ini");
        EXPECT_NE(std::string(e.what()).find((dir / "settings.ini").string()), std::string::npos) << e.what();
    }
}

// What the store does not take is left as it is: the program starts on the
// defaults, is told why (naming the file), writes nothing over it, keeps
// nothing aside and does not delete it on "Reset to Defaults...".
TEST(OpenSettings, ALinkOrAHugeFileIsRefusedAndNeverWritten) {
    // The huge text is a valid file followed by kMaxSettingsFileBytes semicolons, so it passes the
    // bound by the length of its first two lines.
    const std::string huge = "[Settings]\r\nWidth=5\r\n" + std::string(kMaxSettingsFileBytes, ';');
    const struct {
        const char* what;
        bool link;
        std::string target;  // the bytes at the path or behind the link
        const char* said;
    } cases[] = {
        {"a link to another user's file", true, "root:x:0:0\n", "is a symbolic link"},
        {"a link to nothing", true, "", "is a symbolic link"},
        {"a file over 1 MiB", false, huge, "more than the 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path file = dir / "settings.ini";
        // The link always points at "theirs", which is only written when the case has bytes for
        // it, so the empty-target case leaves a link to nothing.
        if (c.link) {
            if (!c.target.empty()) WriteBytes(dir / "theirs", c.target);
            fs::create_symlink(dir / "theirs", file);
        } else {
            WriteBytes(file, c.target);
        }
        const std::vector<std::string> before = FolderListing(dir.path());

        auto ini = OpenSettings(dir.path());
        // Refusal holds the reason, with the path in double quotes and what was wrong with it.
        ASSERT_TRUE(ini.Refusal().has_value());
        EXPECT_NE(ini.Refusal()->find("\"" + file.string() + "\""), std::string::npos) << *ini.Refusal();
        EXPECT_NE(ini.Refusal()->find(c.said), std::string::npos) << *ini.Refusal();
        EXPECT_EQ(ReadSetting(ini, setting::kWidth), 1000);
        // The write and the delete that follow must both leave the folder listing, the link and
        // the target bytes exactly as they were before the open.
        WriteSetting(ini, setting::kWidth, 7);
        DeleteSettingsFile(dir.path());

        EXPECT_EQ(FolderListing(dir.path()), before);
        EXPECT_EQ(fs::is_symlink(file), c.link);
        if (!c.target.empty()) {
            EXPECT_EQ(ReadBytes(c.link ? dir / "theirs" : file), c.target);
        }
    }
}

TEST(OpenSettings, AFileOfExactlyTheBoundIsTaken) {
    TempFolder dir;
    std::string bytes = "[Settings]\r\nWidth=5\r\n";
    // The padding brings the file to exactly kMaxSettingsFileBytes bytes; that size is still
    // opened and read, so the bound is inclusive.
    bytes += std::string(kMaxSettingsFileBytes - bytes.size(), ';');
    WriteBytes(dir / "settings.ini", bytes);
    const auto ini = OpenSettings(dir.path());
    EXPECT_FALSE(ini.Refusal().has_value());
    EXPECT_EQ(ReadSetting(ini, setting::kWidth), 5);
}

// ---- UpdateFile

TEST(UpdateFile, WritesExactlyTheDocumentOverTheOldFile) {
    TempFolder dir;
    // The old file uses LF line ends. The rewrite keeps the hand-made section and its entry but
    // renders everything in the store's CR LF form with the mark, and leaves no temporary file
    // beside it.
    WriteBytes(dir / "settings.ini", "[Mine]\nkeep=me\n[Settings]\nWidth=1\n");
    auto ini = OpenSettings(dir.path());
    WriteSetting(ini, setting::kWidth, 2);
    WriteSetting(ini, setting::kOutputFormat, u"JPEG");
    EXPECT_EQ(ReadBytes(dir / "settings.ini"),
              std::string(kBom) + "[Mine]\r\nkeep=me\r\n\r\n[Settings]\r\nWidth=2\r\nOutputFormat=JPEG\r\n\r\n");
    EXPECT_EQ(FolderListing(dir.path()), std::vector<std::string>{"settings.ini"});
}

TEST(UpdateFile, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempFolder dir;
    const std::string old = std::string(kBom) + "[Settings]\r\nWidth=1\r\n\r\n";
    WriteBytes(dir / "settings.ini", old);
    auto ini = OpenSettings(dir.path());
    // The 4000-character value makes the document too long for the file size limit set below, so
    // the write to disk cannot finish.
    ini.WriteString(kSettingsSection, setting::kOutputFilename.key, std::u16string(4000, u'x'));

    bool threw = false;
    std::string message;
    {
        // FileSizeLimit holds only within this block, so the UpdateFile after it runs with no
        // limit.
        const plenquor::testing::FileSizeLimit limit(100);
        try {
            ini.UpdateFile();
        } catch (const FileError& e) {
            threw = true;
            message = e.what();
        }
    }

    EXPECT_TRUE(threw);
    EXPECT_NE(message.find((dir / "settings.ini").string()), std::string::npos) << message;
    // The failed write leaves the old bytes in place and no other file in the folder, and the
    // document still holds the long value.
    EXPECT_EQ(ReadBytes(dir / "settings.ini"), old);
    EXPECT_EQ(FolderListing(dir.path()), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(ReadSetting(ini, setting::kOutputFilename).size(), 4000u);

    ini.UpdateFile();  // with room again, the same document is written whole
    EXPECT_EQ(ReadBytes(dir / "settings.ini"), ini.ToBytes());
}

TEST(UpdateFile, AMissingFolderIsAnErrorNamingTheFile) {
    TempFolder dir;
    // The document is built directly on a path whose folder does not exist. UpdateFile throws
    // FileError, whose path() and message name the full file.
    TSettingsIni ini(dir / "gone" / "settings.ini");
    ini.WriteInteger(kSettingsSection, u"PPS", 3);
    try {
        ini.UpdateFile();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), dir / "gone" / "settings.ini");
        EXPECT_NE(std::string(e.what()).find("gone/settings.ini"), std::string::npos) << e.what();
    }
}

TEST(UpdateFile, KeepsPermissions) {
    TempFolder dir;
    WriteBytes(dir / "settings.ini", "[Settings]\r\n");
    // The file is made readable and writable by its owner only, and after the rewrite it must
    // still have exactly those permissions.
    fs::permissions(dir / "settings.ini", fs::perms::owner_read | fs::perms::owner_write);

    auto ini = OpenSettings(dir.path());
    WriteSetting(ini, setting::kColor, 255);
    EXPECT_EQ(ReadBytes(dir / "settings.ini"), std::string(kBom) + "[Settings]\r\nColor=255\r\n\r\n");
    EXPECT_EQ(fs::status(dir / "settings.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The store never follows a link it did not make: one that appears after
// the store was opened is refused at the write, naming it, and its target
// is left alone.
TEST(UpdateFile, ALinkThatAppearedIsRefused) {
    TempFolder dir;
    WriteBytes(dir / "theirs", "their bytes");
    auto ini = OpenSettings(dir.path());
    // The link is made after OpenSettings, so it is caught at the write. WriteSetting throws
    // FileRefusedError naming the path, the link stays a link and its target keeps its bytes.
    fs::create_symlink(dir / "theirs", dir / "settings.ini");
    try {
        WriteSetting(ini, setting::kColor, 255);
        FAIL() << "written";
    } catch (const FileRefusedError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "settings.ini").string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(dir / "settings.ini"));
    EXPECT_EQ(ReadBytes(dir / "theirs"), "their bytes");
}

TEST(UpdateFile, TwoStoresOnOneFileLastWriterWins) {
    TempFolder dir;
    // Both stores open the same missing file, and each write renders its own whole document. The
    // second write therefore drops the Width the first one wrote.
    auto first = OpenSettings(dir.path());
    auto second = OpenSettings(dir.path());
    WriteSetting(first, setting::kWidth, 1);
    WriteSetting(second, setting::kHeight, 2);
    EXPECT_EQ(ReadBytes(dir / "settings.ini"), std::string(kBom) + "[Settings]\r\nHeight=2\r\n\r\n");
}

// ---- DeleteSettingsFile

TEST(DeleteSettingsFile, DeletesTheFileAndNeverFails) {
    TempFolder dir;
    WriteBytes(dir / "settings.ini", "[Settings]\r\n");
    WriteBytes(dir / "other", "");
    // Only settings.ini goes and other files stay. A second call on the missing file and a call on
    // a path under a regular file return without throwing.
    DeleteSettingsFile(dir.path());
    EXPECT_EQ(FolderListing(dir.path()), std::vector<std::string>{"other"});
    DeleteSettingsFile(dir.path());                  // already gone
    DeleteSettingsFile(dir / "other" / "nowhere");  // not even a folder
}

// ---- the key table

TEST(SettingKeys, DefaultsOfAnEmptyStore) {
    // A document with no file behind it gives each setting's default.
    const TSettingsIni ini("settings.ini");
    struct Row { std::u16string_view key; std::int32_t expected; };
    const Row rows[] = {
        {u"LogoRatio", 30}, {u"PPS", 10}, {u"Width", 1000}, {u"Height", 1000}, {u"Color", 0}, {u"StayOnTop", 0},
        {u"TableHeader", 1}, {u"LabelFirst", 1}, {u"LabelCopies", 1}, {u"LabelCropMarks", 0}, {u"LabelOutlines", 0},
    };
    // The rows must match kIntegerSettings in count and order, so a key added to the table without
    // a row here fails the test.
    ASSERT_EQ(std::size(rows), kIntegerSettings.size());
    for (size_t i = 0; i < kIntegerSettings.size(); ++i) {
        SCOPED_TRACE(std::string(rows[i].key.begin(), rows[i].key.end()));
        EXPECT_EQ(kIntegerSettings[i].key, rows[i].key);
        EXPECT_EQ(ReadSetting(ini, kIntegerSettings[i]), rows[i].expected);
    }
    // The text settings have defaults of their own, and OutputFilename defaults to the empty text.
    EXPECT_EQ(ReadSetting(ini, setting::kEncoding), u"Auto");
    EXPECT_EQ(ReadSetting(ini, setting::kMargin), u"Narrow");
    EXPECT_EQ(ReadSetting(ini, setting::kOutputFormat), u"PNG");
    EXPECT_EQ(ReadSetting(ini, setting::kOutputFilename), u"");
}

TEST(SettingKeys, StoredEmptyTextsReadAsTheyStand) {
    // An empty stored text is read as empty, even for Encoding, whose default is "Auto", so
    // ReadSetting does not put the default in its place.
    const auto ini = TSettingsIni::Parse("settings.ini", "[Settings]\r\nOutputFilename=\r\nEncoding=\r\n");
    EXPECT_EQ(ReadSetting(ini, setting::kOutputFilename), u"");
    EXPECT_EQ(ReadSetting(ini, setting::kEncoding), u"");
}

TEST(SettingKeys, EveryWriteReachesTheFileAtOnce) {
    TempFolder dir;
    auto ini = OpenSettings(dir.path());
    WriteSetting(ini, setting::kLogoRatio, 50);
    // The first write creates settings.ini holding just that entry, and the second adds to it in
    // write order.
    EXPECT_EQ(ReadBytes(dir / "settings.ini"), std::string(kBom) + "[Settings]\r\nLogoRatio=50\r\n\r\n");
    WriteSetting(ini, setting::kEncoding, u"UTF-8-BOM");
    EXPECT_EQ(ReadBytes(dir / "settings.ini"),
              std::string(kBom) + "[Settings]\r\nLogoRatio=50\r\nEncoding=UTF-8-BOM\r\n\r\n");
    // A store opened afresh on the folder reads back what the earlier store wrote.
    EXPECT_EQ(ReadSetting(OpenSettings(dir.path()), setting::kEncoding), u"UTF-8-BOM");
}

} // namespace
} // namespace plenquor
