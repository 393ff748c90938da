/*
 * Tests the reading of a version record that the build places in each program: an opening line,
 * then "Name=value" lines up to a NUL byte or the file's end. ReadExeVersionData gives the texts
 * and ReadExeFileVersion the four numbers of FixedFileVersion; both throw FileError naming the
 * file when no record is found, or when the version is not four proper numbers. The tests read the
 * running test program, a second program, and files built byte by byte in temporary folders.
 * AppVersionText, FullVersionText and AppTitleText turn the results into the texts the programs
 * show.
 */
#include "app/version_info.h"

#include "app/program_identity.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/utf.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// On Linux this path names the running test program's own executable, so its built-in record can
// be read.
const fs::path kOwnFile = "/proc/self/exe";

// What the programs read of a record: the company and product names, which
// make the title of the main window and the About box and go into the update
// request.
void ExpectSameIdentity(const TEXEVersionData& actual, const TEXEVersionData& expected) {
    // Comparing as UTF-8 makes a failure print readable text.
    EXPECT_EQ(ToUtf8(actual.CompanyName), ToUtf8(expected.CompanyName));
    EXPECT_EQ(ToUtf8(actual.ProductName), ToUtf8(expected.ProductName));
    // The title is derived from the two names, so this also checks AppTitleText on both records.
    EXPECT_EQ(ToUtf8(AppTitleText(actual)), ToUtf8(AppTitleText(expected)));
}

void ExpectSameVersion(const TFixedFileVersion& actual, const TFixedFileVersion& expected) {
    EXPECT_EQ(actual.major, expected.major);
    EXPECT_EQ(actual.minor, expected.minor);
    EXPECT_EQ(actual.release, expected.release);
    EXPECT_EQ(actual.build, expected.build);
}

// What the build writes into every program: the identity and the project version.
TEXEVersionData ProjectRecord() {
    TEXEVersionData data;
    data.CompanyName = u"ZANTIV";
    data.ProductName = u"Plenquor";
    return data;
}

// The search restarts one byte after each match, so overlapping matches count: "aaa" holds "aa"
// twice.
size_t Occurrences(const std::string& bytes, const std::string& part) {
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
    return count;
}

TEST(VersionRecord, EveryProgramCarriesTheProjectRecord) {
    const fs::path programs[] = {kOwnFile, PLENQUOR_BATCH_PROGRAM};
    for (const fs::path& program : programs) {
        SCOPED_TRACE(program.string());
        ExpectSameIdentity(ReadExeVersionData(program), ProjectRecord());
        ExpectSameVersion(ReadExeFileVersion(program), {1, 0, 0, 0});
    }
}

TEST(VersionRecord, GivesTheProgramsVersionAndTitle) {
    // AppVersionText keeps only major and minor; FullVersionText keeps all four numbers.
    EXPECT_EQ(AppVersionText(ReadExeFileVersion(kOwnFile)), u"1.0");
    EXPECT_EQ(FullVersionText(ReadExeFileVersion(kOwnFile)), u"1.0.0.0");
    EXPECT_EQ(AppTitleText(ReadExeVersionData(kOwnFile)), u"ZANTIV - Plenquor");
}

TEST(VersionRecord, AgreesWithTheIdentityHeader) {
    const TEXEVersionData data = ReadExeVersionData(kOwnFile);
    // The record must agree with the constants of program_identity.h.
    EXPECT_EQ(data.CompanyName, kCompanyName);
    EXPECT_EQ(data.ProductName, kProductName);
    // The header's version constant is UTF-8 and is converted before the comparison.
    EXPECT_EQ(data.FileVersion, FromUtf8(kFileVersion));
    const TFixedFileVersion version = ReadExeFileVersion(kOwnFile);
    EXPECT_EQ(version.major, kVersionMajor);
    EXPECT_EQ(version.minor, kVersionMinor);
}

TEST(VersionRecord, AProgramHoldsTheOpeningLineOnlyInItsRecord) {
    // Anywhere else (the reader's own constant, say), the scan would find it first.
    const fs::path programs[] = {kOwnFile, PLENQUOR_BATCH_PROGRAM};
    for (const fs::path& program : programs) {
        SCOPED_TRACE(program.string());
        // ReadFileBytes loads the whole program; a count other than one means the scan could stop
        // on a copy outside the record.
        EXPECT_EQ(Occurrences(ReadFileBytes(program), VersionRecordMagic()), 1u);
    }
}

struct TRecordCase {
    const char* name;
    std::string bytes;
    TEXEVersionData expected;
    TFixedFileVersion version;
};

TEST(VersionRecord, ReadsTheFirstRecordWhereverItStands) {
    const std::string magic = VersionRecordMagic();
    // Half the opening line is a decoy: the scan must pass over partial matches and go on.
    const std::string start = magic.substr(0, magic.size() / 2);
    // Appending the NUL as a char ends the record; the "s" literal makes the whole expression a
    // std::string.
    const std::string record = magic + "CompanyName=Z\nFixedFileVersion=2.3.4.5\n"s + '\0';
    TEXEVersionData z;
    z.CompanyName = u"Z";
    // Records are placed so that the opening line or the fields cross offset 65536, or lie several
    // multiples of it into the file; a record after a NUL, a second record, and a repeated field
    // name are all ignored.
    const TRecordCase cases[] = {
        {"a record alone", record, z, {2, 3, 4, 5}},
        {"after other bytes, starts of the opening line among them",
         std::string(1000, '\0') + start + "x" + start + record, z, {2, 3, 4, 5}},
        {"the opening line across the 64 KiB mark", std::string(65536 - 10, 'x') + record, z, {2, 3, 4, 5}},
        {"the fields across the 64 KiB mark", std::string(65536 - magic.size() - 5, 'x') + record, z,
         {2, 3, 4, 5}},
        {"far into the file", std::string(3 * 65536 + 7, 'x') + record, z, {2, 3, 4, 5}},
        {"ends at its NUL", record + "ProductName=P\n", z, {2, 3, 4, 5}},
        {"the first of two records", record + "junk" + magic + "CompanyName=Y\nFixedFileVersion=9.9.9.9\n", z,
         {2, 3, 4, 5}},
        {"ends at the file's end", magic + "FixedFileVersion=1.2.3.4\nCompanyName=Z", z, {1, 2, 3, 4}},
        {"empty and missing fields stay empty",
         magic + "CompanyName=\nProductName=\nFileVersion=\nFixedFileVersion=0.0.0.0\n", {}, {0, 0, 0, 0}},
        {"the first of two lines with the same name counts",
         magic + "CompanyName=Z\nCompanyName=Y\nFixedFileVersion=1.0.0.0\nFixedFileVersion=2.0.0.0\n", z,
         {1, 0, 0, 0}},
        {"names match exactly; other lines are passed over",
         magic + "companyname=Y\nCompanyName =Y\nno equals sign\n=\nCompanyName=Z\nFixedFileVersion=65535.0.0.1\n",
         z, {65535, 0, 0, 1}},
        {"CR LF line ends", magic + "CompanyName=Z\r\nFixedFileVersion=2.3.4.5\r\n", z, {2, 3, 4, 5}},
    };
    const testing::TempFolder folder;
    for (const TRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes record.bin anew in the one folder and reads it back.
        const fs::path file = folder.Write("record.bin", c.bytes);
        ExpectSameIdentity(ReadExeVersionData(file), c.expected);
        ExpectSameVersion(ReadExeFileVersion(file), c.version);
    }
}

TEST(VersionRecord, ReadsTextsInUtf8AndKeepsEqualsSignsInValues) {
    const testing::TempFolder folder;
    // Only the first "=" of a line splits name from value; the rest stays in the value, decoded
    // from UTF-8.
    const std::string bytes = VersionRecordMagic() + "CompanyName=Gr\xC3\xBC\xC3\x9F" "e = \xE2\x82\xAC\nProductName=a=b\n";
    TEXEVersionData expected;
    expected.CompanyName = u"Grüße = €";
    expected.ProductName = u"a=b";
    ExpectSameIdentity(ReadExeVersionData(folder.Write("record.bin", bytes)), expected);
}

TEST(VersionRecord, AFileWithoutARecordThrowsFileErrorNamingIt) {
    const testing::TempFolder folder;
    const std::string magic = VersionRecordMagic();
    struct Case {
        const char* name;
        fs::path file;
    };
    // A missing file and a folder must fail with FileError just as a file without a record does.
    const Case cases[] = {
        {"a text file", folder.Write("notes.txt", "CompanyName=ZANTIV\nFixedFileVersion=1.0.0.0\n")},
        {"an empty file", folder.Write("empty.bin", "")},
        {"the opening line cut short", folder.Write("short.bin", magic.substr(0, magic.size() - 1))},
        {"a missing file", folder / "missing.bin"},
        {"a folder", folder.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both readers are checked against every case.
        for (const bool texts : {true, false}) {
            try {
                // The void casts give both branches of the conditional one type and discard the
                // result.
                texts ? (void)ReadExeVersionData(c.file) : (void)ReadExeFileVersion(c.file);
                ADD_FAILURE() << "no FileError";
            } catch (const FileError& e) {
                EXPECT_EQ(e.path(), c.file);
                // The message itself must contain the path, not only the error object.
                EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
            }
        }
    }
}

TEST(VersionRecord, ARecordWithoutFourNumbersHasNoFileVersion) {
    const testing::TempFolder folder;
    // The empty string means the record has no FixedFileVersion line at all; the other lines miss
    // a number, have too many, use a sign, a blank or a letter, exceed 65535, or spell 1 with six
    // digits.
    const std::string lines[] = {
        "",
        "FixedFileVersion=\n",
        "FixedFileVersion=1.2.3\n",
        "FixedFileVersion=1.2.3.4.5\n",
        "FixedFileVersion=1.2.3.\n",
        "FixedFileVersion=1..3.4\n",
        "FixedFileVersion=1.2.x.4\n",
        "FixedFileVersion=-1.0.0.0\n",
        "FixedFileVersion= 1.0.0.0\n",
        "FixedFileVersion=65536.0.0.0\n",
        "FixedFileVersion=000001.0.0.0\n",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const fs::path file = folder.Write("record.bin", VersionRecordMagic() + "CompanyName=Z\n" + line);
        // The texts remain readable even when the version numbers are refused.
        EXPECT_EQ(ReadExeVersionData(file).CompanyName, u"Z");  // the texts are still there
        try {
            (void)ReadExeFileVersion(file);
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), file);
        }
    }
}

TEST(AppVersionText, JoinsTheFirstTwoNumbers) {
    struct Case {
        TFixedFileVersion version;
        std::u16string expected;
    };
    const Case cases[] = {
        {{2, 3, 0, 0}, u"2.3"},
        {{1, 0, 0, 0}, u"1.0"},
        {{0, 0, 0, 0}, u"0.0"},
        {{10, 12, 5, 7}, u"10.12"},
        {{65535, 65535, 1, 1}, u"65535.65535"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppVersionText(c.version), c.expected) << ToUtf8(c.expected);
    }
}

TEST(FullVersionText, JoinsAllFourNumbers) {
    EXPECT_EQ(FullVersionText({1, 0, 0, 0}), u"1.0.0.0");
    EXPECT_EQ(FullVersionText({2, 30, 400, 65535}), u"2.30.400.65535");
}

TEST(AppTitleText, JoinsCompanyAndProduct) {
    TEXEVersionData data;
    // With both names empty the separator still appears.
    EXPECT_EQ(AppTitleText(data), u" - ");
    data.CompanyName = u"ZANTIV";
    data.ProductName = u"Plenquor";
    // Only the company and product names form the title; FileDescription is not used.
    data.FileDescription = u"not part of it";
    EXPECT_EQ(AppTitleText(data), u"ZANTIV - Plenquor");
}

} // namespace
} // namespace plenquor
