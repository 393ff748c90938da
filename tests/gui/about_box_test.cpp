// The About box driven as a person would, on the offscreen platform: its
// caption and texts, the "Info" menu and its reopening rule, the licence,
// the links, dragging, the hidden picture and the background.
#include "app/translation.h"
#include "gui/about_box.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/gui/desktop_catchers.h"
#include "tests/gui/window_events.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace plenquor::testing {


namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A box as the tests use it, with a clock they move by hand.
struct TBoxUnderTest {
    // The folder the box looks in for license.txt; a test writes the file there only when it needs
    // one.
    TempFolder licenseFolder;
    // Catches the message boxes the box would show, so a test can read them instead of being
    // blocked.
    TMessageCatcher dialogs;
    // The time the box's clock returns; tests move it by hand to cross the box's timing rules
    // without waiting.
    std::chrono::steady_clock::time_point now{};
    // A QPointer becomes null once the box deletes itself, which is how tests see that it closed
    // and freed itself.
    QPointer<TAboutBox> box;

    TBoxUnderTest() {
        // The clock lambda captures this, so the struct must not be copied or moved while the box
        // lives.
        box = new TAboutBox({.productName = u"Plenquor",
                             .appVersion = u"1.0",
                             .serviceHost = "www.zantiv.example",
                             .licenseFolder = licenseFolder.path(),
                             .dialogs = &dialogs,
                             .clock = [this] { return now; }});
        box->show();
        QApplication::processEvents();
    }
    // Deleting a null pointer does nothing, so a box that already freed itself is not deleted
    // twice.
    ~TBoxUnderTest() { delete box.data(); }
};

} // namespace

// Each private slot is one test case run by QTest; init runs before each one.
class AboutBoxTest : public QObject {
    Q_OBJECT
    TUrlCatcher FUrls;  // no browser or editor starts from a test

private slots:
    // Clears the URLs caught by the previous case, so each case sees only its own.
    void init() { FUrls.opened.clear(); }

    // The box is modal, so the zero-delay timer queued before Trigger runs inside the box's own
    // event loop. It reads the texts there and clicks OK to end that loop.
    void CaptionAndNameFromTheMainWindowWithATranslationActive() {
        TAppWindow window;
        // After the window's own start-up, which chose English for its folder.
        ActiveTranslation().LoadLanguage(fs::path(PLENQUOR_SOURCE_DIR) / "data", u"German.lang.txt", 1033);
        QString caption, nameAndVersion, ok, info;
        QPointer<TAboutBox> shown;
        QTimer::singleShot(0, [&] {
            // A null result means no modal box was up; the texts then stay empty and the
            // comparisons below fail.
            shown = dynamic_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (!shown) return;
            caption = shown->windowTitle();
            nameAndVersion = shown->Label1->text();
            ok = shown->BitBtn1->text();
            info = shown->BitBtn2->text();
            QTest::mouseClick(shown->BitBtn1, Qt::LeftButton);
        });
        window.Trigger("About1");
        // The translation changes before the checks, so what is compared are the texts captured
        // while German was active.
        ActiveTranslation().LoadLanguage(window.folder().path(), u"", 1033);

        QCOMPARE(caption, QStringLiteral("Über Plenquor"));
        QCOMPARE(nameAndVersion, QStringLiteral("Plenquor 1.0"));
        QCOMPARE(ok, QStringLiteral("OK"));
        QCOMPARE(info, QStringLiteral("Info"));
        // DeleteClosedWindows runs the deferred deletions, after which the QPointer must be null.
        DeleteClosedWindows();
        QVERIFY2(shown.isNull(), "the box frees itself when closed");
    }

    void TheInfoMenuInGerman() {
        ActiveTranslation().LoadLanguage(fs::path(PLENQUOR_SOURCE_DIR) / "data", u"German.lang.txt", 1033);
        TBoxUnderTest test;
        // The translation changes right after the box is built, yet the menu stays German: its
        // texts were fixed when the box was made.
        ActiveTranslation().LoadLanguage(test.licenseFolder.path(), u"", 1033);
        QStringList entries;
        for (const QAction* action : test.box->PopupMenu1->actions()) entries << action->text();
        QCOMPARE(entries, (QStringList{"Danksagungen...", "Deinstallation...", "Lizenz..."}));
    }

    void ClosesOnOkAndOnEscapeOnEitherButton() {
        // A fresh box for each way of closing; each one must close and free itself.
        for (const char* way : {"OK clicked", "Esc on OK", "Esc on Info"}) {
            TBoxUnderTest test;
            const QByteArray name(way);
            if (name == "OK clicked") QTest::mouseClick(test.box->BitBtn1, Qt::LeftButton);
            if (name == "Esc on OK") QTest::keyClick(test.box->BitBtn1, Qt::Key_Escape);
            if (name == "Esc on Info") QTest::keyClick(test.box->BitBtn2, Qt::Key_Escape);
            DeleteClosedWindows();
            QVERIFY2(test.box.isNull(), way);
        }
    }

    void AClickOnInfoWhileItsMenuIsOpenClosesItWithoutReopening() {
        TBoxUnderTest test;
        QPushButton* info = test.box->BitBtn2;
        QMenu* menu = test.box->PopupMenu1;
        int opened = 0;
        // Each time the menu shows, a click on the "Info" button closes it, as
        // it would on screen: the open menu takes the press, outside itself.
        connect(menu, &QMenu::aboutToShow, this, [&] {
            ++opened;
            // Deferred so the menu finishes showing first. The menu must sit just under the
            // button's bottom-left corner.
            QTimer::singleShot(0, menu, [&] {
                QVERIFY(menu->isVisible());
                QCOMPARE(menu->pos(), info->mapToGlobal(QPoint(0, info->height())));
                // The press lands on the Info button's centre, given in the menu's coordinates, so
                // it falls outside the menu as a real click would.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->mapFromGlobal(info->mapToGlobal(info->rect().center())));
            });
        });

        QTest::mouseClick(info, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(!menu->isVisible());
        // The same click then reaches the button.
        test.now += 30ms;
        // Only 30 ms after the close, this click counts as the one that closed the menu, so the
        // menu does not reopen.
        QTest::mouseClick(info, Qt::LeftButton);
        QCOMPARE(opened, 1);
        // That refusal is spent: the next click opens it.
        QTest::mouseClick(info, Qt::LeftButton);
        QCOMPARE(opened, 2);
        // And a click 100 ms after the menu closed opens it again.
        test.now += 100ms;
        QTest::mouseClick(info, Qt::LeftButton);
        QCOMPARE(opened, 3);
    }

    void LicenseWithoutTheFileSaysFileNotFound() {
        TBoxUnderTest test;
        // Action 2 is the licence entry, third in the menu order checked above.
        test.box->PopupMenu1->actions().at(2)->trigger();
        // No licence file was written, so exactly one critical box appears and no URL is opened.
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].message, QStringLiteral("File not found!"));
        QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("License"));
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Critical);
        QVERIFY(FUrls.opened.isEmpty());
    }

    void LicenseWithTheFileOpensItAndTheLinksOpenTheMakersPages() {
        TBoxUnderTest test;
        const fs::path license = test.licenseFolder.Write("license.txt", "terms\r\n");
        // Triggering the three entries in order opens the two pages and then the licence file;
        // clicking Label5 adds the site's home page.
        for (QAction* action : test.box->PopupMenu1->actions()) action->trigger();
        QTest::mouseClick(test.box->Label5, Qt::LeftButton);
        QVERIFY(test.dialogs.shown.empty());
        // Every host in these URLs comes from serviceHost given to the box.
        QCOMPARE(FUrls.opened, (QList<QUrl>{QUrl("https://www.zantiv.example/blog/credits-and-acknowledgements/"),
                                            QUrl("http://www.zantiv.example/blog/how-to-uninstall-zantiv-software/"),
                                            QUrl::fromLocalFile(PathToQString(license)),
                                            QUrl("https://www.zantiv.example/")}));
        QCOMPARE(test.box->Label5->text(), QStringLiteral("www.zantiv.example"));
    }

    void DraggingWithAnyButtonButTheRightOneMovesTheWindow() {
        struct Case { Qt::MouseButton button; bool moves; };
        // Left and middle drags move the box by the mouse's travel; a right drag leaves it where
        // it was.
        for (const Case c : {Case{Qt::LeftButton, true}, Case{Qt::MiddleButton, true}, Case{Qt::RightButton, false}}) {
            TBoxUnderTest test;
            TAboutBox& box = *test.box;
            // The box itself and three of its children each act as a drag handle.
            for (QWidget* handle : {static_cast<QWidget*>(&box), static_cast<QWidget*>(box.Label1),
                                    static_cast<QWidget*>(box.Image2), static_cast<QWidget*>(box.Panel1)}) {
                const QPoint before = box.pos();
                const QPoint start = handle->mapToGlobal(QPoint(5, 5));
                SendMouse(handle, QEvent::MouseButtonPress, c.button, start);
                SendMouse(handle, QEvent::MouseMove, c.button, start + QPoint(30, 20));
                SendMouse(handle, QEvent::MouseButtonRelease, c.button, start + QPoint(30, 20));
                SendMouse(handle, QEvent::MouseMove, c.button, start + QPoint(90, 90));  // released: no drag
                // The move while held is 30 by 20; the move after release must add nothing.
                QCOMPARE(box.pos(), c.moves ? before + QPoint(30, 20) : before);
            }
        }
    }

    void TheHiddenPictureSlidesThePanelOutAndBack() {
        TBoxUnderTest test;
        TAboutBox& box = *test.box;
        // Panel1 starts centred across the box: for example, a 400-wide box with a 300-wide panel
        // puts it at x = 50.
        const int centred = (box.width() - box.Panel1->width()) / 2;
        QCOMPARE(box.Panel1->x(), centred);
        QVERIFY(!box.ImageEgg->isVisible());
        QCOMPARE(box.ImageEgg->geometry().center(), box.rect().center());

        // A double click on Image1 shows the hidden picture and starts the slide.
        QTest::mouseDClick(box.Image1, Qt::LeftButton);
        QVERIFY(box.ImageEgg->isVisible());
        QVERIFY(box.Sliding());
        // Polls, processing events, until the slide ends, for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!box.Sliding(), 20000);
        // The panel ends just past the right edge, at most 5 pixels beyond it.
        QVERIFY(box.Panel1->x() > box.width());
        QVERIFY(box.Panel1->x() <= box.width() + 5);

        // A double click on the picture hides it and puts the panel straight back, with no slide.
        QTest::mouseDClick(box.ImageEgg, Qt::LeftButton);
        QVERIFY(!box.ImageEgg->isVisible());
        QCOMPARE(box.Panel1->x(), centred);
    }

    void TheBackgroundShowsGreenCharactersAroundThePanel() {
        TBoxUnderTest test;
        TAboutBox& box = *test.box;
        // Five ticks of the background timer, called directly instead of waited for, so some
        // characters are drawn.
        for (int i = 0; i < 5; ++i) box.tmTimerTimer();
        const QImage picture = box.grab().toImage();
        int green = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < 40; ++x) {  // left of the panel
                const QColor pixel = picture.pixelColor(x, y);
                // A pixel counts as green when green leads red and red leads blue; every sampled
                // pixel must at least have no channel above green.
                if (pixel.green() > pixel.red() && pixel.red() > pixel.blue()) ++green;
                QCOMPARE(pixel.red() <= pixel.green() && pixel.blue() <= pixel.green(), true);
            }
        }
        QVERIFY(green > 0);
    }
};

} // namespace plenquor::testing

// Runs the slots of AboutBoxTest with the given arguments and returns the result as the exit
// status.
int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::AboutBoxTest>(argc, argv); }

#include "about_box_test.moc"
