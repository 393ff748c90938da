#pragma once
// The update check of a run, as the main window follows it: the check
// starts on the first tick of TimerChecker (a second after start), runs on
// its own thread, and is polled every second until it ends. Then "Update
// Notifications" becomes usable and shows what the store holds, and the
// popup shows when a newer version is published. The menu entry switches the
// notifications in the store, from the next run.
#include "web/update_check.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>

class QAction;
class QWidget;

namespace plenquor {

class TChecker;

struct TUpdateCheckFollowerSetup {
    std::u16string productName;
    std::u16string appTitle;
    std::u16string appVersion;
    std::string serviceHost;                 // the maker's web host
    std::string serviceCertificates;         // empty: the system's authorities
    std::filesystem::path storeFile;         // UpdateStore.ini
    QAction* notificationsAction = nullptr;  // "Update Notifications", checkable, disabled until the check ends
    QWidget* owner = nullptr;                // the main window, owner of the popup
};

class TUpdateCheckFollower : public QObject {
public:
    // `check`: whether this run asks the service at all.
    TUpdateCheckFollower(TUpdateCheckFollowerSetup setup, bool check, QObject* parent);
    ~TUpdateCheckFollower() override;

private:
    // Starts the update check on its first tick, then waits for it to end.
    void TimerCheckerTimer();
    void UpdateNotifications1Click();

    TUpdateCheckFollowerSetup FSetup;
    QTimer TimerChecker;
    std::unique_ptr<TChecker> FChecker;  // set by the first tick of TimerChecker
};

} // namespace plenquor
