// The update check as the main window runs it: a second after start, off
// the window's thread, against a loopback service; the popup and "Update
// Notifications" follow its result.
#include "app/settings_ini.h"
#include "gui/new_version_popup.h"
#include "tests/gui/app_window.h"
#include "tests/support/loopback_server.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace plenquor::testing {

namespace {

// Scans the top-level widgets for a new-version popup and returns null when none is found.
TNewVer* OpenPopup() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<TNewVer*>(widget)) return popup;
    }
    return nullptr;
}

// Answers with status 200 offering version 1.1, newer than the 1.0 the request reports.
const TLoopbackAnswer kNewerVersion{200, "<version>1.1</version>\n<url>https://dl.example/plenquor-1.1.deb</url>\n"};

} // namespace

// Each slot starts a window against a loopback service over TLS. The window is given the service's
// address and the authorities of FTls, so its check reaches that service.
class UpdateCheckWindowTest : public QObject {
    Q_OBJECT
    TTrustedTls FTls;  // the certificate of the stand-in service, which the window trusts

private slots:
    void anOfferedVersionShowsThePopupOnce();
    void notificationsSwitchedOffSendNothingFromTheNextRun();
    void theWindowAnswersWhileTheServiceIsSlow();
};

void UpdateCheckWindowTest::anOfferedVersionShowsThePopupOnce() {
    TLoopbackServer service(kNewerVersion, FTls.Identity());
    const std::string address = service.Address("");
    TAppWindow window(std::nullopt, {}, address, FTls.Authorities());
    QAction* notifications = window.Action("UpdateNotifications1");
    // Notifications stay disabled until the check finishes; the wait allows up to 60 seconds.
    QVERIFY(!notifications->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(notifications->isEnabled(), 60000);
    QVERIFY(notifications->isChecked());
    TNewVer* popup = OpenPopup();
    QVERIFY(popup);
    QVERIFY(popup->Label2->text().endsWith(QStringLiteral("Plenquor\u00A01.1")));
    QCOMPARE(service.Bodies().size(), std::size_t{1});
    // The request is a form body naming the application and its version 1.0.
    QVERIFY(service.Bodies()[0].starts_with("cmd=check&appname=ZANTIV+-+Plenquor&version=1.0&os="));
    popup->close();
    // Waits well past the check's one-second start delay, to show that closing the popup neither
    // sends a second check nor opens a new popup.
    QTest::qWait(2500);
    QCOMPARE(service.Bodies().size(), std::size_t{1});  // one check per run
    QVERIFY(!OpenPopup());
}

void UpdateCheckWindowTest::notificationsSwitchedOffSendNothingFromTheNextRun() {
    TLoopbackServer service(kNewerVersion, FTls.Identity());
    const std::string address = service.Address("");
    {
        TAppWindow window(std::nullopt, {}, address, FTls.Authorities());
        QAction* notifications = window.Action("UpdateNotifications1");
        QTRY_VERIFY_WITH_TIMEOUT(notifications->isEnabled(), 60000);
        if (TNewVer* popup = OpenPopup()) popup->close();
        window.Trigger("UpdateNotifications1");
        QVERIFY(!notifications->isChecked());
        // Switching notifications off writes ShowUpdate=0 to the update store; the default 1 is
        // read when the key is absent.
        QCOMPARE(TSettingsIni::Load(window.UpdateStoreFile()).ReadInteger(u"Settings", u"ShowUpdate", 1), 0);
        QCOMPARE(service.Bodies().size(), std::size_t{1});

        // The next run: the store is the same file, as the folder is kept.
        const std::string store = ReadBytes(window.UpdateStoreFile());
        TAppWindow next(std::nullopt, {}, address, FTls.Authorities());
        std::filesystem::create_directories(next.UpdateStoreFile().parent_path());
        // The next window gets a copy of the first window's store, so it starts with notifications
        // off.
        WriteBytes(next.UpdateStoreFile(), store);
        QAction* nextNotifications = next.Action("UpdateNotifications1");
        QTRY_VERIFY_WITH_TIMEOUT(nextNotifications->isEnabled(), 60000);
        QVERIFY(!nextNotifications->isChecked());
        QVERIFY(!OpenPopup());
        // The count stays at one: with notifications off, the next run sends no request.
        QCOMPARE(service.Bodies().size(), std::size_t{1});
    }
}

void UpdateCheckWindowTest::theWindowAnswersWhileTheServiceIsSlow() {
    // The held server keeps its answer back until Release, so the check stays in progress.
    THeldLoopbackServer service(kNewerVersion, FTls.Identity());
    TAppWindow window(std::nullopt, {}, service.Address(""), FTls.Authorities());
    // Waits until the request has arrived, so the window is then surely waiting on the service.
    QTRY_COMPARE_WITH_TIMEOUT(service.Bodies().size(), std::size_t{1}, 60000);

    // The check waits for the service; the window's events go on.
    bool ticked = false;
    // A zero-time timer on the window's thread runs only if that thread's event loop is free while
    // the check waits.
    QTimer::singleShot(0, &window.form(), [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QPlainTextEdit* entry = window.form().Memo1;
    entry->setFocus();
    QTest::keyClicks(entry, "typed while waiting");
    QVERIFY(entry->toPlainText().contains(QStringLiteral("typed while waiting")));
    QAction* notifications = window.Action("UpdateNotifications1");
    QVERIFY2(!notifications->isEnabled(), "the check is still waiting");

    // Once the answer is released, the check finishes: notifications become enabled and the popup
    // appears.
    service.Release();
    QTRY_VERIFY_WITH_TIMEOUT(notifications->isEnabled(), 60000);
    TNewVer* popup = OpenPopup();
    QVERIFY(popup);
    popup->close();
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::UpdateCheckWindowTest>(argc, argv); }

#include "update_check_window_test.moc"
