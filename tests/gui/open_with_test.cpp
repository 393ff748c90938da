// "Open with": the main window started with files as its arguments loads
// them into the list as "File > Load..." would, each by its kind.
#include "core/utf.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"

#include <QTest>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// The items a window starts with before anything is loaded.
constexpr size_t kStartItems = 5;

std::vector<std::u16string> Arguments(std::initializer_list<fs::path> files) {
    std::vector<std::u16string> arguments;
    for (const fs::path& file : files) arguments.push_back(FromUtf8(file.string()));
    return arguments;
}

std::vector<std::u16string> LoadedItems(TAppWindow& window) {
    const std::vector<std::u16string> items = window.Items();
    return {items.begin() + static_cast<std::ptrdiff_t>(std::min(kStartItems, items.size())), items.end()};
}

} // namespace

class OpenWithTest : public QObject {
    Q_OBJECT

private slots:
    void loadsEachFileByItsKindInArgumentOrder();
    void anArgumentThatIsNoFileIsLeftToTheCommandLine();
};

void OpenWithTest::loadsEachFileByItsKindInArgumentOrder() {
    const TempFolder files;
    // Windows-1252 in the automatic mode, as a dropped file is read.
    const fs::path text = files.Write("Grüße list.txt", "alpha\r\n\r\ncaf\xE9\r\n");
    const fs::path vcf = files.Write("cards.VCF", "BEGIN:VCARD\nN:Doe;John\nEND:VCARD\nBEGIN:VCARD\nN:Roe;Jane\nEND:VCARD\n");
    const fs::path csv = files.Write("people.csv", "John,Doe\r\n");
    TAppWindow window(std::nullopt, Arguments({text, vcf, csv}));
    QTRY_COMPARE(LoadedItems(window).size(), size_t{5});
    const std::vector<std::u16string> loaded = LoadedItems(window);
    QCOMPARE(loaded[0], std::u16string(u"alpha"));
    QCOMPARE(loaded[1], std::u16string(u"caf\u00E9"));
    QCOMPARE(loaded[2], std::u16string(u"BEGIN:VCARD\r\nN:Doe;John\r\nEND:VCARD\r\n"));
    QCOMPARE(loaded[3], std::u16string(u"BEGIN:VCARD\r\nN:Roe;Jane\r\nEND:VCARD\r\n"));
    QVERIFY(loaded[4].starts_with(u"BEGIN:VCARD\r"));
    QVERIFY(loaded[4].find(u"John") != std::u16string::npos);
    // The last item is selected, as after "Load...".
    QCOMPARE(window.form().ListView1->SelectedRows(), std::vector<int>{static_cast<int>(kStartItems) + 4});
    QVERIFY(window.errors().isEmpty());
    QVERIFY(window.form().StatusText() != QStringLiteral("Invalid Command Line Arguments!"));
}

void OpenWithTest::anArgumentThatIsNoFileIsLeftToTheCommandLine() {
    const TempFolder files;
    const fs::path text = files.Write("list.txt", "alpha\n");
    TAppWindow window(std::nullopt, Arguments({text, files / "missing.txt"}));
    QTRY_COMPARE(window.form().StatusText(), QStringLiteral("Invalid Command Line Arguments!"));
    QCOMPARE(LoadedItems(window), std::vector<std::u16string>{u"alpha"});
    QVERIFY(window.form().isVisible());
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::OpenWithTest>(argc, argv); }

#include "open_with_test.moc"
