// "Open with": the main window started with files as its arguments loads
// them into the list as "File > Load..." would, each by its kind.
#include "core/utf.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"

#include <QTest>

#include <algorithm>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// Converts each path to UTF-16 through its UTF-8 string, as the window takes command-line
// arguments.
std::vector<std::u16string> Arguments(std::initializer_list<fs::path> files) {
    std::vector<std::u16string> arguments;
    for (const fs::path& file : files) arguments.push_back(FromUtf8(file.string()));
    return arguments;
}

} // namespace

class OpenWithTest : public QObject {
    Q_OBJECT

private slots:
    void loadsEachFileByItsKindInArgumentOrder();
    void aNameThatOpensNoFileIsToldAndTheOthersLoad();
    void aFolderSaveAfterOpeningSavesTheFilesItemsOnly();
};

void OpenWithTest::loadsEachFileByItsKindInArgumentOrder() {
    const TempFolder files;
    // Windows-1252 in the automatic mode, as a dropped file is read.
    const fs::path text = files.Write("Grüße list.txt", "alpha\r\n\r\ncaf\xE9\r\n");
    // Two cards with LF line ends under an upper-case extension. Each card becomes one item with
    // CR LF ends.
    const fs::path vcf = files.Write("cards.VCF", "BEGIN:VCARD\nN:Doe;John\nEND:VCARD\nBEGIN:VCARD\nN:Roe;Jane\nEND:VCARD\n");
    // A single CSV row turns into one vCard item, the fifth.
    const fs::path csv = files.Write("people.csv", "John,Doe\r\n");
    TAppWindow window(std::nullopt, Arguments({text, vcf, csv}));
    // The files' items only: the samples of a start without files stay out.
    QTRY_COMPARE(window.Items().size(), size_t{5});
    const std::vector<std::u16string> loaded = window.Items();
    QCOMPARE(loaded[0], std::u16string(u"alpha"));
    QCOMPARE(loaded[1], std::u16string(u"caf\u00E9"));
    QCOMPARE(loaded[2], std::u16string(u"BEGIN:VCARD\r\nN:Doe;John\r\nEND:VCARD\r\n"));
    QCOMPARE(loaded[3], std::u16string(u"BEGIN:VCARD\r\nN:Roe;Jane\r\nEND:VCARD\r\n"));
    QVERIFY(loaded[4].starts_with(u"BEGIN:VCARD\r"));
    QVERIFY(loaded[4].find(u"John") != std::u16string::npos);
    // The last item is selected, as after "Load...".
    QCOMPARE(window.form().ListView1->SelectedRows(), std::vector<int>{4});
    QVERIFY(window.errors().isEmpty());
    QVERIFY(window.form().StatusText() != QStringLiteral("Invalid Command Line Arguments!"));
}

void OpenWithTest::aNameThatOpensNoFileIsToldAndTheOthersLoad() {
    const TempFolder files;
    const fs::path text = files.Write("list.txt", "alpha\n");
    // The missing file sits after the readable one in the argument list.
    TAppWindow window(std::nullopt, Arguments({text, files / "missing.txt"}));
    QTRY_COMPARE(window.errors().size(), qsizetype{1});
    QVERIFY2(window.errors()[0].contains(PathToQString(files / "missing.txt")), qPrintable(window.errors()[0]));
    QVERIFY(window.errors()[0].contains(QStringLiteral("no such file")));
    // The readable file still loads despite the error for the other.
    QTRY_COMPARE(window.Items(), std::vector<std::u16string>{u"alpha"});
    QVERIFY(window.form().StatusText() != QStringLiteral("Invalid Command Line Arguments!"));
    // The window is still shown after the error.
    QVERIFY(window.form().isVisible());
}

void OpenWithTest::aFolderSaveAfterOpeningSavesTheFilesItemsOnly() {
    const TempFolder files;
    const fs::path text = files.Write("list.txt", "alpha\nbeta\n");
    TAppWindow window(std::nullopt, Arguments({text}));
    QTRY_COMPARE(window.Items().size(), size_t{2});
    const fs::path folder = files / "out";
    fs::create_directory(folder);
    // With no custom template the files are named "Output <number>", and only the two loaded items
    // are written.
    window.SaveAllTo(folder);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"Output 1.png", "Output 2.png"}));
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::OpenWithTest>(argc, argv); }

#include "open_with_test.moc"
