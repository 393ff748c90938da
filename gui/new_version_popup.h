#pragma once
// The popup that tells of another version: a small borderless window at the
// top-right corner of the screen, always on top, with a link to the
// download. It expands into view, gives the focus back to the main window,
// and collapses and closes itself after about eleven seconds. It frees
// itself when closed.
#include "gui/window_drag.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

class QFrame;
class QLabel;
class QToolButton;
class QVariantAnimation;

namespace plenquor {

struct TNewVersionSetup {
    std::u16string productName;
    std::u16string serverVersion;   // the version the service offers
    std::u16string downloadUrl;     // as the service gave it; only http and https addresses are opened
    std::string serviceHost;        // the maker's web host: its home page stands in for other addresses
    QWidget* owner = nullptr;       // the main window: gets the focus back; the popup goes with it
};

class TNewVer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320, kHeight = 68;
    static constexpr int kScreenGap = 5;     // from the top and the right of the screen's work area
    static constexpr int kCountdownStart = 11;
    static constexpr int kAnimationMs = 100;

    // Placed and filled, but shown only by the first tick of TimerStart.
    explicit TNewVer(TNewVersionSetup setup);

    // Shows the popup expanding from its centre, then hands the focus back.
    void TimerStartTimer();
    // One second of the countdown; at 0 the popup collapses and closes.
    void TimerCloseTimer();
    // The link in the highlight colour while the mouse is over it.
    void TimerLinkTimer();
    // Opens the download (or the home page) and closes.
    void Label2Click();
    void SpeedButton1Click();

    QFrame* Panel1;             // the border and ground of the whole window
    QLabel* Image1;             // the application's icon
    QWidget* Panel2;            // the strip right of the icon
    QLabel* Label1;             // "UPDATE AVAILABLE"
    QLabel* Label2;             // the link
    QToolButton* SpeedButton1;  // close
    QTimer TimerStart;
    QTimer TimerClose;
    QTimer TimerLink;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // Shows the part of the window in a rectangle about its centre, `shown`
    // (0 to 1) of its size: the window is made that small, its content
    // stays where the whole window shows it.
    void RevealFromCentre(qreal shown);
    void Animate(qreal from, qreal to, void (TNewVer::*finished)());
    void Expanded();
    void Collapsed();

    TNewVersionSetup FSetup;
    QPointer<QWidget> FOwner;
    int FCountdown = kCountdownStart;
    QVariantAnimation* FAnimation = nullptr;
    QPoint FFullPosition;  // where the whole window is, while it grows or shrinks
    bool FClosing = false;
    TWindowDrag FDrag{this};
};

} // namespace plenquor
