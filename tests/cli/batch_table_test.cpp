// plenquor-batch on tables, into ZIP archives and in shards.
#include "tests/cli/batch_command_fixture.h"

#include "core/utf.h"
#include "input/csv_rows.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode so the bytes, including any CR or non-ASCII byte, come back
// exactly as written for byte-for-byte comparison.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The manifest's rows after its header: file name and text.
std::vector<std::pair<std::string, std::string>> ManifestRows(const std::string& bytes) {
    // TCsvRows works on UTF-16 text with a UTF-16 delimiter, so the manifest bytes are decoded
    // first and each kept cell is encoded back to UTF-8.
    const std::u16string text = FromUtf8(bytes);
    TCsvRows csv(text, u',');
    // The first row is the header and is dropped unread; every later row gives its cells 1 and 2,
    // and cell 0 is never compared.
    csv.Next();
    std::vector<std::pair<std::string, std::string>> rows;
    while (auto row = csv.Next()) rows.emplace_back(ToUtf8(row->at(1)), ToUtf8(row->at(2)));
    return rows;
}

// Its own suite name over BatchCommand, whose folder, Run, Listing and Decode the tests below use.
class BatchTable : public BatchCommand {};

// Each case runs twice, once naming the file and once as "-" with the same bytes on standard
// input, and both must give the same files and manifest.
TEST_F(BatchTable, ReadsTheShapesOfCsvTables) {
    struct Case {
        const char* shape;
        std::string table;
        // The case's own flags; the flags every case shares are appended at run time.
        std::vector<std::string> options;
        std::vector<std::pair<std::string, std::string>> files;  // name and text, in order
    };
    // Column names match whatever their case, as "URL" finds "url" and "SKU" finds "sku". A row's
    // extra cells are ignored, as in "A1;x;y" giving text "x". "<number:3>" pads item 1 to "001".
    // In the missing-cells case, row "1" lacks column b and row "3," has it empty, so only "2,x"
    // gives a file. A second name "A" becomes "A (2).png".
    const Case cases[] = {
        {"quoted commas, name column", "name,url\r\n\"Mug, blue\",https://a\r\n",
         {"--column", "url", "--name-column", "name"}, {{"Mug blue.png", "https://a"}}},
        {"doubled quotes, no header, by number", "\"say \"\"hi\"\"\",x\n", {"--column", "1", "--no-header"},
         {{"Output 1.png", "say \"hi\""}}},
        {"a line break inside a field", "t\n\"first\nsecond\"\n", {"--column", "t"},
         {{"Output 1.png", "first\nsecond"}}},
        {"byte-order mark before the header", "\xEF\xBB\xBFurl\nhttps://b\n", {"--column", "URL"},
         {{"Output 1.png", "https://b"}}},
        {"semicolons", "sku;text\nA1;x;y\n", {"--column", "text", "--delimiter", ";", "--template", "<column:sku>"},
         {{"A1.png", "x"}}},
        {"tabs", "sku\ttext\nA1\tx, y\n", {"--column", "2", "--delimiter", "tab", "--template", "<column:SKU> <number:3>"},
         {{"A1 001.png", "x, y"}}},
        {"missing cells give no item", "a,b\n1\n2,x\n3,\n", {"--column", "b", "--name-column", "a"},
         {{"2.png", "x"}}},
        {"equal names take counters", "n,t\nA,1\nA,2\n", {"--column", "t", "--name-column", "n"},
         {{"A.png", "1"}, {"A (2).png", "2"}}},
    };
    // A file is read in pieces, standard input as it comes: alike.
    for (const Case& c : cases) {
        // "-" makes the command read standard input, which Run fills from its second argument.
        for (const char* input : {"table.csv", "-"}) {
            SCOPED_TRACE(std::string(c.shape) + ", from " + input);
            // The output folder is cleared before each run so Listing sees only this run's files.
            fs::remove_all(folder / "out");
            folder.Write("table.csv", c.table);
            std::vector<std::string> arguments = c.options;
            // The input comes last, after the output options.
            arguments.insert(arguments.end(), {"--pps", "2", "--manifest", "m.csv", "-o", "out", input});
            const auto result = Run(arguments, c.table);
            ASSERT_EQ(result.exitStatus, 0) << result.err;
            // Listing gives a set, so file order is checked only through the manifest rows on the
            // next lines.
            std::set<std::string> names;
            for (const auto& file : c.files) names.insert(file.first);
            EXPECT_EQ(Listing("out"), names);
            EXPECT_EQ(ManifestRows(ReadBytes(folder / "m.csv")), c.files);
            // Each file must decode back to its row's text.
            for (const auto& [name, text] : c.files) EXPECT_EQ(Decode("out/" + name), text) << name;
        }
    }
}

// Rows without text are said, of a file before its items and of standard
// input, whose rows are known only at its end, after them.
TEST_F(BatchTable, RowsWithoutTextAreSaidWhereverTheTableComesFrom) {
    const std::string table = "a,b\n1\n2,x\n3,\n";
    folder.Write("table.csv", table);
    for (const char* input : {"table.csv", "-"}) {
        SCOPED_TRACE(input);
        fs::remove_all(folder / "out");
        const auto result = Run({"--column", "b", "--pps", "2", "-o", "out", input}, table);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_NE(result.err.find("warning: No item from 2 rows of"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("is empty (line 2, 4)."), std::string::npos) << result.err;
    }
}

// Each command names a column the table lacks or has no usable column option, and must exit with
// status 2 before any output folder exists.
TEST_F(BatchTable, RefusesColumnsTheTableLacks) {
    folder.Write("table.csv", "sku,url\nA,https://a\n");
    const std::vector<std::vector<std::string>> commands = {
        {"--column", "link"},
        {"--column", "url", "--name-column", "title"},
        {"--column", "url", "--template", "<column:price> <number>"},
        {"--column", "url", "--delimiter", "\""},
        {"--name-column", "sku"},
    };
    for (std::vector<std::string> arguments : commands) {
        arguments.insert(arguments.end(), {"-o", "out", "table.csv"});
        const auto result = Run(arguments);
        // arguments[1] is the value that caused the refusal, so a failure names it.
        EXPECT_EQ(result.exitStatus, 2) << arguments[1] << ": " << result.err;
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
    // The refusal message names the missing column and lists the columns that are there.
    EXPECT_NE(Run({"--column", "link", "-o", "out", "table.csv"}).err.find("has no column \"link\"; it has the columns \"sku\" and \"url\""),
              std::string::npos);
}

// Items with equal names, one too long for a symbol, and plain ones.
std::string MixedItems() {
    // Items 7, 14, 21 and 28 are 3000 nines and an "x". Items 3, 6, 9, 12, 15, 18, 24, 27 and 30
    // are "Same" (21 goes to the long branch first). The other 17 are "Item i".
    std::string items;
    for (int i = 1; i <= 30; ++i) {
        items += i % 7 == 0 ? std::string(3000, '9') + "x" : i % 3 == 0 ? "Same" : "Item " + std::to_string(i);
        items += "\n";
    }
    return items;
}

// The same items go once to a folder and once to a ZIP archive, and the archive must hold the
// folder's files in manifest order, with the manifest last.
TEST_F(BatchTable, ArchiveHoldsTheFolderRunsFilesInListOrder) {
    folder.Write("items.txt", MixedItems());
    const std::vector<std::string> look = {"--template", "<text> <number:2>", "--pps", "3", "items.txt"};
    std::vector<std::string> toFolder = {"-o", "out", "--manifest", "m.csv"};
    toFolder.insert(toFolder.end(), look.begin(), look.end());
    std::vector<std::string> toArchive = {"-o", "labels.zip", "--manifest", "m.csv"};
    toArchive.insert(toArchive.end(), look.begin(), look.end());
    // Both runs must end with status 1.
    EXPECT_EQ(Run(toFolder).exitStatus, 1);
    const auto archived = Run(toArchive);
    EXPECT_EQ(archived.exitStatus, 1) << archived.err;

    // "unzip -Z1" prints one entry name per line in archive order.
    const auto listing = testing::RunProcess("/usr/bin/unzip", {"-Z1", "labels.zip"}, folder.path());
    ASSERT_EQ(listing.exitStatus, 0) << listing.err;
    std::string expected;
    for (const auto& [name, text] : ManifestRows(ReadBytes(folder / "m.csv"))) {
        // Rows with an empty name wrote no file, so no archive entry is expected for them.
        if (!name.empty()) expected += name + "\n";
    }
    expected += "m.csv\n";
    EXPECT_EQ(listing.out, expected);
    // "unzip -tq" checks every entry of the archive and exits 0 only if all pass.
    EXPECT_EQ(testing::RunProcess("/usr/bin/unzip", {"-tq", "labels.zip"}, folder.path()).exitStatus, 0);

    // Each file of the folder run must come out of the archive byte for byte.
    for (const auto& name : Listing("out")) {
        const auto inside = testing::RunProcess("/usr/bin/unzip", {"-p", "labels.zip", name}, folder.path());
        EXPECT_EQ(inside.out, ReadBytes(folder / "out" / name)) << name;
    }
    const auto manifest = testing::RunProcess("/usr/bin/unzip", {"-p", "labels.zip", "m.csv"}, folder.path());
    EXPECT_EQ(manifest.out, ReadBytes(folder / "m.csv"));
}

// Three shards run in the order 2/3, 3/3, 1/3 into one folder must give exactly the names and
// bytes of a single run.
TEST_F(BatchTable, ShardsNameEveryItemAsOneRunWhateverTheyFind) {
    folder.Write("items.txt", MixedItems());
    const std::vector<std::string> look = {"--template", "<text>", "--pps", "2", "items.txt"};
    auto command = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), look.begin(), look.end());
        return Run(arguments);
    };
    EXPECT_EQ(command({"-o", "one"}).exitStatus, 1);
    // One after the other into one folder: the later shards find the
    // earlier ones' files and still give the names of one run.
    for (const char* share : {"2/3", "3/3", "1/3"}) {
        // share[0] is the shard's digit, so the manifests are m2.csv, m3.csv and m1.csv.
        EXPECT_EQ(command({"-o", "shards", "--shard", share, "--manifest", std::string("m") + share[0] + ".csv"}).exitStatus, 1);
    }
    EXPECT_EQ(Listing("shards"), Listing("one"));
    for (const auto& name : Listing("one")) EXPECT_EQ(ReadBytes(folder / "shards" / name), ReadBytes(folder / "one" / name)) << name;

    // The manifests are given out of order, and the merge must still equal the single run's
    // manifest.
    const auto merged = RunUnsettled({"merge-manifests", "m3.csv", "m1.csv", "m2.csv"});
    // The merged manifest is the one a single run writes.
    EXPECT_EQ(command({"-o", "single", "--manifest", "single.csv"}).exitStatus, 1);
    EXPECT_EQ(merged.out, ReadBytes(folder / "single.csv")) << merged.err;
    // The same manifest given twice is refused with status 2.
    EXPECT_EQ(RunUnsettled({"merge-manifests", "m1.csv", "m1.csv"}).exitStatus, 2);
}

// Of four items, shard 1/2 writes items 1 and 3 and shard 2/2 writes items 2 and 4.
TEST_F(BatchTable, AShardNeverReplacesAFileInTheWay) {
    folder.Write("items.txt", "a\nb\nc\nd\n");
    fs::create_directories(folder / "out");
    folder.Write("out/Output 3.png", "theirs");
    folder.Write("listing.txt", "Output 4.png\n");
    // Item 3's name is taken: the item fails, the file stays.
    const auto shard = Run({"-o", "out", "--shard", "1/2", "--verify", "items.txt"});
    EXPECT_EQ(shard.exitStatus, 1) << shard.err;
    EXPECT_NE(shard.err.find("is taken"), std::string::npos) << shard.err;
    EXPECT_EQ(ReadBytes(folder / "out/Output 3.png"), "theirs");
    EXPECT_TRUE(fs::exists(folder / "out/Output 1.png"));
    // Against a listing taken before the runs, item 4 takes a counter.
    EXPECT_EQ(Run({"-o", "out", "--shard", "2/2", "--listing", "listing.txt", "items.txt"}).exitStatus, 0);
    // "Output 4.png" never exists on disk; the counter comes from listing.txt alone.
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"Output 1.png", "Output 2.png", "Output 3.png", "Output 4 (2).png"}));
}

// A shard run again keeps the files that hold exactly its pictures, and
// fails every item where anything else stands.
TEST_F(BatchTable, AShardRunAgainKeepsOnlyItsOwnPictures) {
    // A first run in its own folder gives the reference bytes of both pictures.
    folder.Write("items.txt", "a\nb\n");
    ASSERT_EQ(Run({"-o", "first", "--shard", "1/1", "items.txt"}).exitStatus, 0);
    const std::string picture = ReadBytes(folder / "first/Output 1.png");
    const std::string other = ReadBytes(folder / "first/Output 2.png");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> put;  // puts something at the path of item 1's picture
        bool kept;
    };
    const Case cases[] = {
        {"its own picture", [&](const fs::path& path) { testing::WriteBytes(path, picture); }, true},
        {"another item's picture", [&](const fs::path& path) { testing::WriteBytes(path, other); }, false},
        {"its picture cut short", [&](const fs::path& path) { testing::WriteBytes(path, picture.substr(0, picture.size() - 1)); }, false},
        {"its picture and more", [&](const fs::path& path) { testing::WriteBytes(path, picture + "x"); }, false},
        {"a link to its picture", [&](const fs::path& path) { fs::create_symlink(fs::absolute(folder / "first/Output 1.png"), path); }, false},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, false},
    };
    // Each case gets a fresh folder, again1 to again6, so no case sees another's files.
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = "again" + std::to_string(++run);
        fs::create_directories(folder / out);
        // Only item 1's path is prepared; item 2 is always written anew and must equal the
        // reference.
        c.put(folder / out / "Output 1.png");
        const auto again = Run({"-o", out, "--shard", "1/1", "items.txt"});
        EXPECT_EQ(again.exitStatus, c.kept ? 0 : 1) << again.err;
        EXPECT_EQ(again.err.find("is taken") != std::string::npos, !c.kept) << again.err;
        // Only an exact copy of its own picture counts as kept; each other case must report the
        // name as taken instead.
        EXPECT_EQ(again.err.find("(1 of them kept as an earlier run wrote them)") != std::string::npos, c.kept) << again.err;
        EXPECT_EQ(ReadBytes(folder / out / "Output 2.png"), other);
        if (c.kept) {
            EXPECT_EQ(ReadBytes(folder / out / "Output 1.png"), picture);
        }
    }
}

} // namespace
} // namespace plenquor

namespace plenquor {
namespace {

// Ten thousand URL items go into one ZIP archive with --verify, and the summary must count all of
// them written and none failed.
TEST_F(BatchTable, VerifyPassesTenThousandCleanPictures) {
    std::string items;
    for (int i = 1; i <= 10000; ++i) items += "https://example.com/item/" + std::to_string(i) + "\n";
    folder.Write("items.txt", items);
    const auto result = Run({"--verify", "--pps", "2", "-o", "out.zip", "items.txt"});
    // Error output is cut to 2000 characters to keep a failure message readable.
    EXPECT_EQ(result.exitStatus, 0) << result.err.substr(0, 2000);
    EXPECT_NE(result.err.find("10000 written, 0 failed"), std::string::npos) << result.err.substr(0, 2000);
    // "/300\n" is 5 characters and first occurs at the end of item 300's line, so few.txt holds
    // items 1 to 300.
    folder.Write("few.txt", items.substr(0, items.find("/300\n") + 5));
    for (const char* format : {"svg", "pdf", "jpeg"}) {
        // Each format writes to a folder named after it.
        const auto result = Run({"--verify", "--format", format, "--level", "H", "-o", format, "few.txt"});
        EXPECT_EQ(result.exitStatus, 0) << format << ": " << result.err.substr(0, 2000);
    }
}

} // namespace
} // namespace plenquor
