// The update check as the main window runs it: a second after start, off
// the window's thread, against a loopback service; the popup and "Update
// Notifications" follow its result.
#include "app/settings_ini.h"
#include "gui/new_version_popup.h"
#include "tests/gui/app_window.h"
#include "tests/support/loopback_server.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace plenquor::testing {

namespace {

TNewVer* OpenPopup() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<TNewVer*>(widget)) return popup;
    }
    return nullptr;
}

const TLoopbackAnswer kNewerVersion{200, "<version>1.1</version>\n<url>https://dl.example/plenquor-1.1.deb</url>\n"};

} // namespace

class UpdateCheckWindowTest : public QObject {
    Q_OBJECT
private slots:
    void anOfferedVersionShowsThePopupOnce();
    void notificationsSwitchedOffSendNothingFromTheNextRun();
};

void UpdateCheckWindowTest::anOfferedVersionShowsThePopupOnce() {
    TLoopbackServer service(kNewerVersion);
    const std::string address = service.Address("");
    TAppWindow window(std::nullopt, {}, address);
    QAction* notifications = window.Action("UpdateNotifications1");
    QVERIFY(!notifications->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(notifications->isEnabled(), 60000);
    QVERIFY(notifications->isChecked());
    TNewVer* popup = OpenPopup();
    QVERIFY(popup);
    QVERIFY(popup->Label2->text().endsWith(QStringLiteral("Plenquor 1.1")));
    QCOMPARE(service.Bodies().size(), std::size_t{1});
    QVERIFY(service.Bodies()[0].starts_with("cmd=check&appname=ZANTIV+-+Plenquor&version=1.0&os="));
    popup->close();
    QTest::qWait(2500);
    QCOMPARE(service.Bodies().size(), std::size_t{1});  // one check per run
    QVERIFY(!OpenPopup());
}

void UpdateCheckWindowTest::notificationsSwitchedOffSendNothingFromTheNextRun() {
    TLoopbackServer service(kNewerVersion);
    const std::string address = service.Address("");
    {
        TAppWindow window(std::nullopt, {}, address);
        QAction* notifications = window.Action("UpdateNotifications1");
        QTRY_VERIFY_WITH_TIMEOUT(notifications->isEnabled(), 60000);
        if (TNewVer* popup = OpenPopup()) popup->close();
        window.Trigger("UpdateNotifications1");
        QVERIFY(!notifications->isChecked());
        QCOMPARE(TSettingsIni::Load(window.UpdateStoreFile()).ReadInteger(u"Settings", u"ShowUpdate", 1), 0);
        QCOMPARE(service.Bodies().size(), std::size_t{1});

        // The next run: the store is the same file, as the folder is kept.
        const std::string store = ReadBytes(window.UpdateStoreFile());
        TAppWindow next(std::nullopt, {}, address);
        std::filesystem::create_directories(next.UpdateStoreFile().parent_path());
        WriteBytes(next.UpdateStoreFile(), store);
        QAction* nextNotifications = next.Action("UpdateNotifications1");
        QTRY_VERIFY_WITH_TIMEOUT(nextNotifications->isEnabled(), 60000);
        QVERIFY(!nextNotifications->isChecked());
        QVERIFY(!OpenPopup());
        QCOMPARE(service.Bodies().size(), std::size_t{1});
    }
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::UpdateCheckWindowTest>(argc, argv); }

#include "update_check_window_test.moc"
