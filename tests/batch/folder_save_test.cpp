#include "batch/folder_save.h"
#include "qr/symbol_data_bytes.h"
#include "verify/picture_check.h"

#include "batch/file_name_template.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "input/text_file_import.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"
#include "render/picture_file.h"
#include "render/symbol_renderer.h"
#include "tests/support/picture_readers.h"
#include "tests/support/small_file_system.h"
#include "tests/support/source_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <fcntl.h>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Hands out the items one at a time, as a reader of a long list would.
TItemSource SourceOf(const std::vector<std::u16string>& items) {
    auto next = std::make_shared<size_t>(0);
    return [&items, next]() -> std::optional<std::u16string> {
        if (*next == items.size()) return std::nullopt;
        return items[(*next)++];
    };
}

struct TRunResult {
    TFolderSaveSummary summary;
    std::vector<TItemOutcome> outcomes;  // in the order reported
};

TRunResult SaveAll(TFolderSaveRequest request, const std::vector<std::u16string>& items) {
    TRunResult result;
    result.summary =
        SaveAllToFolder(request, SourceOf(items), [&](const TItemOutcome& item) { result.outcomes.push_back(item); });
    return result;
}

TFolderSaveRequest Request(const TSymbolLook& look, const fs::path& folder, unsigned jobs,
                           std::u16string_view fileNameTemplate = DefaultOutputFilename) {
    TFolderSaveRequest request;
    request.look = look;
    request.fileNameTemplate = std::u16string(fileNameTemplate);
    request.extension = ".png";
    request.folder = folder;
    request.jobs = jobs;
    return request;
}

TSymbolLook SmallLook() {
    TSymbolRenderer renderer;
    renderer.SetOutputSize(TSizeMode::kFixedSize, 150, 150, 10);
    return renderer.Look();
}

std::vector<std::string> FileNames(const std::vector<TItemOutcome>& outcomes) {
    std::vector<std::string> names;
    for (const TItemOutcome& item : outcomes) names.push_back(item.file.filename().string());
    return names;
}

std::set<std::string> FolderListing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

fs::path Example(const char* name) { return testing::SourceFolder() / "data" / "examples" / name; }

// The three kinds of input, read as the desktop program reads them.
struct TInputCase {
    const char* name;
    std::vector<std::u16string> (*read)();
};

const TInputCase kInputs[] = {
    {"text", [] { return DosyaEkle(Example("products.txt"), TTextEncoding::kAutomatic); }},
    {"vcf", [] { return VcardVcfEkle(Example("contacts.vcf")); }},
    {"csv", [] { return VcardCsvEkle(Example("contacts.csv")); }},
};

// Every format, with and without a logo, over every kind of input: the
// engine on four threads writes exactly the bytes the single save writes
// for each item, under the names the template gives.
TEST(SaveAllToFolder, WritesWhatTheSingleSaveWritesForEveryFormatLogoAndInput) {
    TempFolder fixtures;
    std::vector<uint8_t> logoPixels(8 * 6 * 4);
    for (size_t i = 0; i < logoPixels.size(); ++i) logoPixels[i] = static_cast<uint8_t>(i * 37);
    const fs::path logoFile = fixtures / "logo.png";
    testing::WriteTestPng(logoFile, 8, 6, 4, logoPixels);

    for (const TInputCase& input : kInputs) {
        const std::vector<std::u16string> items = input.read();
        ASSERT_GE(items.size(), 3u) << input.name;
        for (const TPictureFormat format :
             {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kGif, TPictureFormat::kBmp}) {
            for (const bool withLogo : {false, true}) {
                SCOPED_TRACE(std::string(input.name) + " " + FileExtensionFor(format) + (withLogo ? " logo" : ""));
                TSymbolRenderer renderer;
                renderer.SetQRColor(0x336699);
                renderer.SetOutputSize(TSizeMode::kFixedSize, 180, 160, 10);
                if (withLogo) renderer.LogoEkle(logoFile);

                TempFolder engineFolder;
                TFolderSaveRequest request = Request(renderer.Look(), engineFolder.path(), 4, u"<number> <fullname>");
                request.extension = FileExtensionFor(format);
                const TRunResult run = SaveAll(request, items);
                ASSERT_EQ(run.summary.written, items.size());

                TempFolder singleFolder;
                for (size_t i = 0; i < items.size(); ++i) {
                    const TItemOutcome& outcome = run.outcomes[i];
                    EXPECT_EQ(outcome.file.parent_path(), engineFolder.path());
                    EXPECT_EQ(outcome.file.filename().string(),
                              ToUtf8(SatirDuzenle(u"<number> <fullname>", items[i], i + 1)) +
                                  FileExtensionFor(format));
                    ASSERT_TRUE(renderer.UpdateQR(items[i]));
                    const fs::path single = singleFolder / outcome.file.filename();
                    renderer.DosyayiKaydet(single);
                    EXPECT_EQ(testing::ReadBytes(outcome.file), testing::ReadBytes(single)) << outcome.file;
                }
            }
        }
    }
}

// What zbar reads from every picture is the item's text, vCards and CSV
// cards included.
TEST(SaveAllToFolder, EveryPictureDecodesToItsItem) {
    for (const TInputCase& input : kInputs) {
        SCOPED_TRACE(input.name);
        const std::vector<std::u16string> items = input.read();
        TSymbolRenderer renderer;
        renderer.SetEncodingMode(qrUTF8BOM);  // UTF-8 alone, so the bytes are the text's
        renderer.SetOutputSize(TSizeMode::kPixelsPerModule, 0, 0, 4);
        TempFolder folder;
        const TRunResult run = SaveAll(Request(renderer.Look(), folder.path(), 2), items);
        ASSERT_EQ(run.outcomes.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const std::vector<std::string> decoded =
                testing::DecodeQrBytes(testing::ReadPngFile(run.outcomes[i].file).Gray());
            ASSERT_EQ(decoded.size(), 1u) << run.outcomes[i].file;
            EXPECT_EQ(decoded[0], ToUtf8(items[i]));
        }
    }
}

// Every item is encoded once, in the look's own encoding: a text that is
// too long in Auto but fits once Numeric has dropped its letter is shown in
// the preview, saved singly and saved by the engine, all alike.
TEST(SaveAllToFolder, WritesAnItemThatFitsOnlyInTheChosenEncoding) {
    std::string digits;
    for (int i = 0; i < 300; ++i) digits += "0123456789";
    const std::u16string text = FromUtf8(digits) + u"x";  // 3001 bytes in Auto, beyond 2953
    TSymbolRenderer renderer;
    renderer.SetEncodingMode(qrNumeric);
    renderer.SetOutputSize(TSizeMode::kPixelsPerModule, 0, 0, 4);
    ASSERT_TRUE(renderer.UpdateQR(text));
    TempFolder folder;
    const TRunResult run = SaveAll(Request(renderer.Look(), folder.path(), 2), {text});
    ASSERT_EQ(run.summary.written, 1u) << run.outcomes.at(0).error;
    EXPECT_EQ(testing::DecodeQrBytes(testing::ReadPngFile(folder / "Output 1.png").Gray()),
              std::vector<std::string>{digits});
    renderer.DosyayiKaydet(folder / "single.png");
    EXPECT_EQ(testing::ReadBytes(folder / "single.png"), testing::ReadBytes(folder / "Output 1.png"));
}

// Names and counters do not depend on the number of threads: items named
// alike count up in list order, and files and folders already in the
// folder count.
TEST(SaveAllToFolder, NamesItemsAlikeOnOneAndOnFourThreads) {
    const std::vector<std::u16string> items = {u"Shop", u"Shop", u"Other", u"Shop", u"Café", u"Other",
                                               u"Shop/A?id=1", u"Shop", u"Gate", u"Gate"};
    const std::vector<std::string> expected = {"Shop (2).png",  "Shop (4).png", "Other.png", "Shop (5).png",
                                               "Café.png",      "Other (2).png", "Shop A id 1.png",
                                               "Shop (6).png",  "Gate (2).png", "Gate (3).png"};
    std::vector<std::set<std::string>> listings;
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        TempFolder folder;
        folder.Write("Shop.png", "there before");
        folder.Write("Shop (3).png", "there before");
        fs::create_directory(folder / "Gate.png");
        const TRunResult run = SaveAll(Request(SmallLook(), folder.path(), jobs, u"<text>"), items);
        EXPECT_EQ(run.summary.written, items.size());
        EXPECT_EQ(FileNames(run.outcomes), expected);
        EXPECT_EQ(folder.Read("Shop.png"), "there before");
        EXPECT_TRUE(fs::is_directory(folder / "Gate.png"));
        listings.push_back(FolderListing(folder.path()));
    }
    EXPECT_EQ(listings[0], listings[1]);
}

// Another program writes a file under the name an item was given while its
// picture is being made: that file is kept and the item takes the next
// counter. The intruder writes from inside the source, on a second thread,
// while the first composes a large picture; should the first commit before
// that, the scene is played again.
TEST(SaveAllToFolder, NeverOverwritesAFileThatAppearsMeanwhile) {
    TSymbolRenderer renderer;
    renderer.SetOutputSize(TSizeMode::kFixedSize, 3000, 3000, 10);
    for (int attempt = 0; attempt < 5; ++attempt) {
        TempFolder folder;
        const std::vector<std::u16string> items = {u"Shop", u"Other"};
        size_t taken = 0;
        bool intruded = false;
        const TItemSource source = [&]() -> std::optional<std::u16string> {
            if (taken == 1) {
                const int fd = ::open((folder / "Shop.png").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                intruded = fd >= 0;
                if (intruded) {
                    EXPECT_EQ(::write(fd, "theirs", 6), 6);
                    ::close(fd);
                }
            }
            if (taken == items.size()) return std::nullopt;
            return items[taken++];
        };
        std::vector<TItemOutcome> outcomes;
        const TFolderSaveSummary summary =
            SaveAllToFolder(Request(renderer.Look(), folder.path(), 2, u"<text>"), source,
                            [&](const TItemOutcome& item) { outcomes.push_back(item); });
        if (!intruded) continue;
        EXPECT_EQ(summary.written, 2u);
        EXPECT_EQ(folder.Read("Shop.png"), "theirs");
        EXPECT_EQ(FileNames(outcomes), (std::vector<std::string>{"Shop (2).png", "Other.png"}));
        EXPECT_EQ(testing::ReadPngFile(folder / "Shop (2).png").width, 3000);
        return;
    }
    GTEST_SKIP() << "the first picture was always committed before the other program wrote";
}

TEST(SaveAllToFolder, ASecondRunIntoTheSameFolderAddsCounters) {
    TempFolder folder;
    const std::vector<std::u16string> items = {u"a", u"b", u"c"};
    EXPECT_EQ(FileNames(SaveAll(Request(SmallLook(), folder.path(), 3), items).outcomes),
              (std::vector<std::string>{"Output 1.png", "Output 2.png", "Output 3.png"}));
    EXPECT_EQ(FileNames(SaveAll(Request(SmallLook(), folder.path(), 3), items).outcomes),
              (std::vector<std::string>{"Output 1 (2).png", "Output 2 (2).png", "Output 3 (2).png"}));
}

// An item too long for any symbol gets no picture (never another item's),
// is reported with its number, and the run goes on. Its name stays unused,
// so the items after it are named as if it had been written.
TEST(SaveAllToFolder, ReportsAnItemTooLongAndWritesTheOthers) {
    const std::u16string tooLong(8000, u'9');
    const std::vector<std::u16string> items = {u"Shop", tooLong, u"Shop", u"Shop", tooLong, u"Last"};
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        TempFolder folder;
        const TRunResult run = SaveAll(Request(SmallLook(), folder.path(), jobs, u"<text>"), items);
        EXPECT_EQ(run.summary.written, 4u);
        EXPECT_EQ(run.summary.failed, 2u);
        ASSERT_EQ(run.outcomes.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(run.outcomes[i].number, i + 1);
        for (const size_t failed : {1u, 4u}) {
            EXPECT_TRUE(run.outcomes[failed].failed());
            EXPECT_TRUE(run.outcomes[failed].file.empty());
            EXPECT_NE(run.outcomes[failed].error.find("too long"), std::string::npos);
            EXPECT_TRUE(run.outcomes[failed].tooLong);
            EXPECT_EQ(run.outcomes[failed].text, tooLong);
        }
        EXPECT_EQ(FileNames(run.outcomes),
                  (std::vector<std::string>{"Shop.png", "", "Shop (2).png", "Shop (3).png", "", "Last.png"}));
        EXPECT_EQ(folder.EntryCount(), 4u);
        const std::vector<std::string> decoded =
            testing::DecodeQrBytes(testing::ReadPngFile(folder / "Shop (2).png").Gray());
        EXPECT_EQ(decoded, std::vector<std::string>{"Shop"});
    }
}

// A folder that cannot take files fails every item with a message naming
// the file; the run reports each and counts them.
TEST(SaveAllToFolder, ReportsEveryItemThatCannotBeWritten) {
    TempFolder temp;
    const fs::path notAFolder = temp.Write("plain file", "x");
    const std::vector<std::u16string> items = {u"a", u"b", u"c", u"d", u"e"};
    const TRunResult run = SaveAll(Request(SmallLook(), notAFolder, 2), items);
    EXPECT_EQ(run.summary.written, 0u);
    EXPECT_EQ(run.summary.failed, items.size());
    ASSERT_EQ(run.outcomes.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(run.outcomes[i].number, i + 1);
        EXPECT_NE(run.outcomes[i].error.find("Output " + std::to_string(i + 1) + ".png"), std::string::npos)
            << run.outcomes[i].error;
        EXPECT_FALSE(run.outcomes[i].tooLong);
    }
    EXPECT_EQ(temp.EntryCount(), 1u);
}

// A full or a read-only file system fails every write alike: the run stops
// at the first such failure instead of trying every item.
TEST(SaveAllToFolder, AFullOrReadOnlyFileSystemEndsTheRun) {
    if (!testing::HaveOwnMounts()) GTEST_SKIP() << "a file system of its own cannot be mounted here";
    const std::vector<std::u16string> items(500, u"item");
    constexpr unsigned kJobs = 2;
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        TempFolder temp;
        const fs::path folder = temp / "mounted";
        fs::create_directory(folder);
        TRunResult run;
        {
            const testing::SmallFileSystem fileSystem(folder, readOnly);
            ASSERT_TRUE(fileSystem.Mounted());
            run = SaveAll(Request(SmallLook(), folder, kJobs), items);
        }
        ASSERT_FALSE(run.outcomes.empty());
        const TItemOutcome& last = run.outcomes.back();
        EXPECT_TRUE(last.endsRun) << last.error;
        // Only the items in flight when the first write failed were tried.
        EXPECT_GE(run.summary.failed, 1u);
        EXPECT_LE(run.summary.failed, kJobs + 1);
        EXPECT_LT(run.outcomes.size(), items.size());
        EXPECT_EQ(run.summary.written + run.summary.failed, run.outcomes.size());
    }
}

// A folder the user may not write fails every write alike too.
TEST(SaveAllToFolder, AFolderTheUserMayNotWriteEndsTheRun) {
    const std::vector<std::u16string> items(500, u"item");
    constexpr unsigned kJobs = 2;
    const struct {
        const char* what;
        testing::TUnwritableWay way;
    } cases[] = {
        {"no write permission (EACCES; root passes over it)", testing::TUnwritableWay::kNoPermission},
        {"immutable (EPERM; needs root to make)", testing::TUnwritableWay::kImmutable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const fs::path folder = temp / "out";
        fs::create_directory(folder);
        TRunResult run;
        {
            const testing::UnwritableFolder unwritable(folder, c.way);
            if (!unwritable.HoldsForThisProcess()) {
                std::cout << "[ SKIPPED  ] " << c.what << ": cannot be met in this process\n";
                continue;
            }
            run = SaveAll(Request(SmallLook(), folder, kJobs), items);
        }
        ASSERT_FALSE(run.outcomes.empty());
        EXPECT_TRUE(run.outcomes.back().endsRun) << run.outcomes.back().error;
        EXPECT_EQ(run.summary.written, 0u);
        EXPECT_LE(run.summary.failed, kJobs + 1);
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

// Pictures of 4000 x 4000 take 48 MB each: a run asked for 1024 threads gets
// as many as the memory to be had holds, never none.
TEST(FolderSaveThreads, AsManyAsAskedThatTheMemoryHolds) {
    TSymbolRenderer renderer;
    renderer.SetOutputSize(TSizeMode::kFixedSize, 4000, 4000, 10);
    const TFolderSaveRequest request = Request(renderer.Look(), "out", 1024);
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const struct {
        std::optional<std::uint64_t> available;
        unsigned threads;
    } cases[] = {{std::nullopt, 1024}, {0, 1}, {kGiB, 5}, {16 * kGiB, 88}, {1024 * kGiB, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available ? std::to_string(*c.available) : "unknown");
        EXPECT_EQ(FolderSaveThreads(request, c.available), c.threads);
    }
    TSymbolRenderer bySquare;
    bySquare.SetOutputSize(TSizeMode::kPixelsPerModule, 1, 1, 100);  // the largest symbol: 17,900 pixels a side
    EXPECT_EQ(FolderSaveThreads(Request(bySquare.Look(), "out", 8), 16 * kGiB), 4u);
}

TEST(SaveAllToFolder, ADryRunNamesEveryItemAndWritesNothing) {
    TempFolder folder;
    folder.Write("Shop.png", "there before");
    TFolderSaveRequest request = Request(SmallLook(), folder.path(), 2, u"<text>");
    request.dryRun = true;
    const TRunResult run = SaveAll(request, {u"Shop", u"Shop", std::u16string(8000, u'9'), u"Shop"});
    EXPECT_EQ(FileNames(run.outcomes), (std::vector<std::string>{"Shop (2).png", "Shop (3).png", "", "Shop (4).png"}));
    EXPECT_EQ(run.summary.written, 3u);
    EXPECT_EQ(run.summary.failed, 1u);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(SaveAllToFolder, AnEmptyListWritesNothing) {
    TempFolder folder;
    const TRunResult run = SaveAll(Request(SmallLook(), folder.path(), 0), {});
    EXPECT_EQ(run.summary.written + run.summary.failed, 0u);
    EXPECT_EQ(folder.EntryCount(), 0u);
}

// A failing report stops the run: no item is taken after it, and the
// caller gets the report's error once every thread has stopped.
TEST(SaveAllToFolder, StopsWhenTheReportThrows) {
    TempFolder folder;
    std::vector<std::u16string> items(50, u"item");
    size_t reported = 0;
    EXPECT_THROW(SaveAllToFolder(Request(SmallLook(), folder.path(), 3), SourceOf(items),
                                 [&](const TItemOutcome&) {
                                     if (++reported == 2) throw std::runtime_error("the manifest's disk is full");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(reported, 2u);
    EXPECT_LT(folder.EntryCount(), items.size());
}

} // namespace
} // namespace plenquor

namespace plenquor {
namespace {

// The check reads back what the disk gives; a disk that flips a byte in the
// middle of one picture is caught, that item fails and keeps its file for a
// look, and the others pass.
TEST(SaveAllToFolder, AReadBackCheckFailsTheItemWhosePictureWasDamaged) {
    TempFolder folder;
    TFolderSaveRequest request = Request(SmallLook(), folder.path(), 2);
    const TQRCodeEncoding encoding = request.look.encoding;
    request.check = [encoding](std::string_view bytes, const std::u16string& text) {
        std::string read(bytes);
        if (text == u"Item 3") read[read.size() / 2] ^= 0x20;
        return CheckPictureBytes(read, TPictureFormat::kPng, SymbolDataBytes(text, encoding));
    };
    const TRunResult result = SaveAll(request, {u"Item 1", u"Item 2", u"Item 3", u"Item 4"});
    EXPECT_EQ(result.summary.written, 3u);
    EXPECT_EQ(result.summary.failed, 1u);
    ASSERT_EQ(result.outcomes.size(), 4u);
    EXPECT_TRUE(result.outcomes[2].failed());
    EXPECT_NE(result.outcomes[2].error.find("failed verification, kept as \"" + (folder / "Output 3.png").string() + "\""),
              std::string::npos)
        << result.outcomes[2].error;
    EXPECT_TRUE(fs::exists(folder / "Output 3.png"));
    for (const std::size_t passed : {0u, 1u, 3u}) EXPECT_FALSE(result.outcomes[passed].failed()) << result.outcomes[passed].error;
}

} // namespace
} // namespace plenquor
