/*
 * Runs the update check from a one-second timer. The first tick builds the checker from the setup
 * and returns. Later ticks poll its result until one arrives. Then the timer stops, the action is
 * enabled, and a popup is created when an update exists. Toggling the action writes its mark to
 * the store.
 */
#include "gui/update_check_follower.h"

#include "app/maker_pages.h"
#include "core/errors.h"
#include "gui/new_version_popup.h"
#include "web/update_checker.h"

#include <QAction>

namespace plenquor {

TUpdateCheckFollower::TUpdateCheckFollower(TUpdateCheckFollowerSetup setup, bool check, QObject* parent)
    : QObject(parent), FSetup(std::move(setup)) {
    connect(FSetup.notificationsAction, &QAction::triggered, this, &TUpdateCheckFollower::UpdateNotifications1Click);
    TimerChecker.setInterval(1000);
    connect(&TimerChecker, &QTimer::timeout, this, &TUpdateCheckFollower::TimerCheckerTimer);
    // Without `check` the timer never runs, so this object never enables the action.
    if (check) TimerChecker.start();
}

TUpdateCheckFollower::~TUpdateCheckFollower() = default;

void TUpdateCheckFollower::TimerCheckerTimer() {
    // The first tick only creates the checker; polling begins on the next tick, a second later.
    if (!FChecker) {
        // The machine's facts are read on the checker's thread.
        TUpdateCheckSetup setup;
        setup.storeFile = FSetup.storeFile;
        setup.checkAddress = CheckAddress(FSetup.serviceHost);
        setup.appTitle = FSetup.appTitle;
        setup.appVersion = FSetup.appVersion;
        setup.certificateAuthorities = FSetup.serviceCertificates;
        FChecker = std::make_unique<TChecker>(std::move(setup));
        return;
    }
    const std::shared_ptr<const TUpdateCheckResult> result = FChecker->Result();
    // A null result means the check is still running; the timer keeps ticking.
    if (!result) return;
    TimerChecker.stop();
    FSetup.notificationsAction->setEnabled(true);
    // This only unchecks: with showUpdate true the mark stays as the action had it.
    if (!result->showUpdate) FSetup.notificationsAction->setChecked(false);
    if (result->updateAvailable) {
        // It frees itself when closed.
        new TNewVer({.productName = FSetup.productName,
                     .serverVersion = result->serverVersion,
                     .downloadUrl = result->downloadUrl,
                     .serviceHost = FSetup.serviceHost,
                     .owner = FSetup.owner});
    }
}

void TUpdateCheckFollower::UpdateNotifications1Click() {
    // The action has already changed its check mark; the store follows it,
    // and keeps the mark honest when it cannot be written.
    QAction* action = FSetup.notificationsAction;
    try {
        StoreShowUpdate(FSetup.storeFile, action->isChecked());
    } catch (const Error&) {
        // Flips the mark back so the action matches the store, then rethrows the Error.
        action->setChecked(!action->isChecked());
        throw;
    }
}

} // namespace plenquor
