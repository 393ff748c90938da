// The folder save as the main window follows it: the Stop button beside the
// progress bar, the progress under a clock that jumps, and the end box that
// counts the items whose symbols went without some of their characters.
#include "gui/folder_save_task.h"
#include "core/utf.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/support/picture_readers.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <algorithm>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// Builds count lines "Item 1" to "Item count", each ending in a newline. With 20000 the file loads
// as that many items, so the save is still running when Stop is clicked.
std::string NumberedLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += "Item " + std::to_string(i) + "\n";
    return lines;
}

// Qt's own warnings, collected while a test runs.
QStringList gQtMessages;
// Installed with qInstallMessageHandler. It drops the type and context and keeps only the text, so
// a test can require that no message arrived.
void CollectQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) { gQtMessages << message; }

} // namespace

// Each private slot is one test function. Each builds its own window, so no state passes between
// them.
class FolderSaveTest : public QObject {
    Q_OBJECT

private slots:
    void theStopButtonStopsARunAndSaysEscToo();
    void progressKeepsMovingUnderAClockThatJumps();
    void theEndBoxCountsItemsThatLostCharacters();
    void aLogoBeyondCorrectionIsNotedUnderThePreviewAndCountedAtTheEnd();
};

void FolderSaveTest::theStopButtonStopsARunAndSaysEscToo() {
    TAppWindow window;
    // The 20000 file items join the five a new window starts with, which is why the final status
    // counts 20005.
    window.form().DosyaEkle(window.folder().Write("many.txt", NumberedLines(20000)), TTextEncoding::kUtf8);
    auto* stop = window.form().findChild<QPushButton*>(QStringLiteral("StopButton"));
    QVERIFY(stop != nullptr);
    QVERIFY(stop->isHidden());
    TempFolder out;
    // Choosing the output folder starts the folder save. The checks that follow rely on the run
    // still going when this returns.
    window.form().AddMyFolder(out.path());
    QVERIFY(window.form().FolderSaveRunning());
    QVERIFY(!stop->isHidden());
    // The window takes no command, but the status bar's Stop does.
    QVERIFY(!window.form().centralWidget()->isEnabled());
    QVERIFY(stop->isEnabled());
    // While running, the status carries the Esc hint shown by this check.
    QVERIFY2(window.form().StatusText().endsWith(QStringLiteral(" (Esc stops)")), qPrintable(window.form().StatusText()));
    QTest::mouseClick(stop, Qt::LeftButton);
    // The stop takes effect asynchronously, so the test polls for up to a minute until the run
    // reports it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!window.form().FolderSaveRunning(), 60000);
    // The files actually on disk must match the number in the status and stay below 20000, which
    // shows the run was cut short rather than finished.
    const size_t written = out.EntryCount();
    QVERIFY2(written < 20000, std::to_string(written).c_str());
    QCOMPARE(window.form().StatusText(), QStringLiteral("Stopped after %1 of 20005").arg(written));
    QVERIFY(stop->isHidden());
}

// Builds only the pieces TFolderSaveTask reports to, without the main window, so the clock can be
// replaced.
void FolderSaveTest::progressKeepsMovingUnderAClockThatJumps() {
    QMainWindow frame;
    frame.setCentralWidget(new QWidget);
    frame.menuBar()->addMenu(QStringLiteral("File"));
    QProgressBar progress;
    QPushButton stop;
    QShortcut escape(QKeySequence(Qt::Key_Escape), &frame);
    TTestDialogs dialogs;
    QStringList statuses;
    // Only the status texts are recorded. The item and end callbacks do nothing here.
    TFolderSaveWindow parts{.window = &frame,
                            .progressBar = &progress,
                            .stopButton = &stop,
                            .stopKey = &escape,
                            .dialogs = &dialogs,
                            .showStatus = [&](const QString& text) { statuses << text; },
                            .showItem = [](const std::u16string&) {},
                            .showEnd = [](bool) {}};
    // Each reading is 30 ms on; every fifth goes a second back. Read twice
    // for one decision, such a clock once gave a negative wait, which Qt
    // refuses, and the progress stood still until the end.
    std::int64_t readings = 0;
    // Readings go 30, 60, 90, 120, then 5*30-1000 = -850 on the fifth, 180 on the sixth, and
    // 10*30-1000 = -700 on the tenth.
    const TMillisecondClock jumpingClock = [&readings] {
        ++readings;
        return readings % 5 == 0 ? readings * 30 - 1000 : readings * 30;
    };
    TempFolder out;
    TFolderSaveRequest request;
    request.fileNameTemplate = u"Output <number>";
    request.extension = ".png";
    request.folder = out.path();
    request.jobs = 1;
    std::vector<TListItem> items;
    for (int i = 1; i <= 400; ++i) items.emplace_back(u"Item " + FromUtf8(std::to_string(i)));

    gQtMessages.clear();
    // Qt messages are collected instead of printed for the length of the run. The previous handler
    // is restored afterwards so later output goes where it did before.
    const QtMessageHandler previous = qInstallMessageHandler(CollectQtMessage);
    // The QPointer turns null when the task object is destroyed. The test takes that as the end of
    // the run and waits up to two minutes for it.
    QPointer<TFolderSaveTask> task = new TFolderSaveTask(std::move(request), std::move(items), parts, nullptr, jumpingClock);
    QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 120000);
    qInstallMessageHandler(previous);

    QVERIFY2(gQtMessages.isEmpty(), qPrintable(gQtMessages.join(QChar(u'\n'))));
    QCOMPARE(statuses.last(), QStringLiteral("400 of 400"));
    // Progress was shown along the way, not only at the start and the end.
    const qsizetype along = std::count_if(statuses.begin(), statuses.end(), [](const QString& status) {
        return status != QStringLiteral("0 of 400 (Esc stops)") && status.endsWith(QStringLiteral(" (Esc stops)"));
    });
    QVERIFY2(along >= 3, qPrintable(statuses.join(QChar(u'\n'))));
    QCOMPARE(out.EntryCount(), size_t{400});
}

// Of the three items only "12345" is all digits, so under Numeric the other two lose characters.
// All three are still saved, and one warning counts two.
void FolderSaveTest::theEndBoxCountsItemsThatLostCharacters() {
    TAppWindow window;
    // Clear1 removes the startup items first, so the saved count and the warning's count cover
    // only these three.
    window.Trigger("Clear1");
    for (const char* text : {"12345", "https://example.org/a", "tel 555"}) {
        window.form().Memo1->setPlainText(QString::fromLatin1(text));
        window.form().ButtonAddClick();
    }
    window.Trigger("Numeric1");
    TempFolder out;
    window.SaveAllTo(out.path());
    QCOMPARE(out.EntryCount(), size_t{3});
    QCOMPARE(window.dialogs().warnings.size(), size_t{1});
    QCOMPARE(window.dialogs().warnings[0].second,
             QStringLiteral("2 items have characters that Numeric cannot hold. Their symbols were saved without them."));
}

void FolderSaveTest::aLogoBeyondCorrectionIsNotedUnderThePreviewAndCountedAtTheEnd() {
    TAppWindow window;
    const fs::path logo = window.folder() / "logo.png";
    // A uniform picture whose 8*8*3 = 192 bytes are all 200.
    WriteTestPng(logo, 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 200));
    auto* note = window.form().findChild<QLabel*>(QStringLiteral("PreviewNote"));
    QVERIFY(note != nullptr);
    window.form().LogoEkle(logo);
    // The answer the percentage dialog gets is set before each trigger. At 10 the note stays
    // hidden; at 50 it appears.
    window.dialogs().percentage = QStringLiteral("10");
    window.Trigger("ChangeLogoRatio1");
    QVERIFY(note->isHidden());
    window.dialogs().percentage = QStringLiteral("50");
    window.Trigger("ChangeLogoRatio1");
    QVERIFY(!note->isHidden());
    QVERIFY2(note->text().contains(QStringLiteral("may not be read")), qPrintable(note->text()));

    // With the 50 setting still in place, the two items added after clearing are both counted by
    // the end warning.
    window.Trigger("Clear1");
    for (const char* text : {"one", "two"}) window.form().AddItem(FromUtf8(text));
    TempFolder out;
    window.SaveAllTo(out.path());
    QCOMPARE(out.EntryCount(), size_t{2});
    QCOMPARE(window.dialogs().warnings.size(), size_t{1});
    QVERIFY2(window.dialogs().warnings[0].second.startsWith(QStringLiteral("2 items have a logo")),
             qPrintable(window.dialogs().warnings[0].second));
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::FolderSaveTest>(argc, argv); }

#include "folder_save_window_test.moc"
