/*
 * Builds and runs the new-version popup. The constructor lays out the controls, places the window
 * at the top-right of the owner's screen and starts three timers: TimerStart shows it, TimerClose
 * counts down to the collapse, and TimerLink recolours the link under the mouse. Animate drives
 * RevealFromCentre for both growing and shrinking. eventFilter turns a release on the link into
 * Label2Click and offers the other watched widgets' events to FDrag.
 */
#include "gui/new_version_popup.h"

#include "app/maker_pages.h"
#include "gui/feedback_pictures.h"
#include "gui/qt_convert.h"
#include "gui/ui_text.h"
#include "web/update_answer.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>
#include <initializer_list>

namespace plenquor {
namespace {

constexpr int kIconArea = 60;
constexpr int kCloseButtonSize = 22;
constexpr int kBorder = 1;

} // namespace

TNewVer::TNewVer(TNewVersionSetup setup)
    : QWidget(setup.owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FSetup(std::move(setup)),
      FOwner(FSetup.owner) {
    setObjectName(QStringLiteral("NewVer"));
    // Every path that calls close (timed, the link or the button) also frees the widget.
    setAttribute(Qt::WA_DeleteOnClose);
    // It must not take the focus from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(kWidth, kHeight);
    CreateControls();

    // With no owner left, the primary screen is used; with no screen the window keeps Qt's default
    // place. Example: a work area at (0, 0) that is 1920 wide gives x = 1920 − 5 − 320 = 1595 and
    // y = 5.
    const QScreen* screen = FOwner ? FOwner->screen() : QApplication::primaryScreen();
    if (screen) {
        const QRect workArea = screen->availableGeometry();
        move(workArea.x() + workArea.width() - kScreenGap - kWidth, workArea.y() + kScreenGap);
    }
    const QIcon icon(QStringLiteral(":/icons/plenquor-64.png"));
    Image1->setPixmap(icon.pixmap(QSize(kIconArea, kIconArea), devicePixelRatioF()));
    Label1->setText(Tr(TUiText::kUpdateAvailable));
    // The version stays on the line of the name it belongs to.
    Label2->setText(Tr(TUiText::kClickToDownload) + QLatin1Char(' ') + ToQString(FSetup.productName) +
                    QChar(u'\u00A0') + ToQString(FSetup.serverVersion));

    // A 1 ms single shot puts the showing off until control returns to the event loop. TimerClose
    // starts here too, so its seconds count from construction.
    TimerStart.setInterval(1);
    TimerStart.setSingleShot(true);
    connect(&TimerStart, &QTimer::timeout, this, &TNewVer::TimerStartTimer);
    TimerClose.setInterval(1000);
    connect(&TimerClose, &QTimer::timeout, this, &TNewVer::TimerCloseTimer);
    TimerLink.setInterval(100);
    connect(&TimerLink, &QTimer::timeout, this, &TNewVer::TimerLinkTimer);
    TimerStart.start();
    TimerClose.start();
    TimerLink.start();
}

void TNewVer::CreateControls() {
    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, kWidth, kHeight);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(kBorder);
    Panel1->setAutoFillBackground(true);

    Image1 = new QLabel(Panel1);
    Image1->setGeometry(kBorder + 3, (kHeight - kIconArea) / 2, kIconArea, kIconArea);
    Image1->setAlignment(Qt::AlignCenter);

    // right() is the icon's last pixel column, so the strip starts 4 pixels past it: 4 + 60 − 1 +
    // 1 + 4 = 68, which makes Panel2 320 − 1 − 68 = 251 wide.
    const int stripLeft = Image1->geometry().right() + 1 + 4;
    Panel2 = new QWidget(Panel1);
    Panel2->setGeometry(stripLeft, kBorder, kWidth - kBorder - stripLeft, kHeight - 2 * kBorder);

    Label1 = new QLabel(Panel2);
    // Centred over the link, clear of the close button.
    Label1->setGeometry(kCloseButtonSize, 4, Panel2->width() - 2 * kCloseButtonSize, 18);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    Label2 = new QLabel(Panel2);
    Label2->setGeometry(4, 22, Panel2->width() - 8, Panel2->height() - 24);
    // Plain text, so the name and version show as given and are never read as markup.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    QFont underlined = Label2->font();
    underlined.setUnderline(true);
    Label2->setFont(underlined);
    Label2->setCursor(Qt::PointingHandCursor);
    // Label2 is filtered on its own and kept out of the drag handles below, so eventFilter treats
    // it only as a link.
    Label2->installEventFilter(this);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setGeometry(kWidth - kBorder - kCloseButtonSize, kBorder, kCloseButtonSize, kCloseButtonSize);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIcon(QIcon(ClosePicture(palette().color(QPalette::WindowText), devicePixelRatioF())));
    SpeedButton1->setIconSize(QSize(12, 12));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TNewVer::SpeedButton1Click);

    // The close button is not listed, so its clicks reach it untouched.
    const std::initializer_list<QWidget*> handles = {this, Panel1, Image1, Panel2, Label1};
    for (QWidget* draggable : handles) {
        draggable->installEventFilter(this);
    }
}

// ---- Appearing and going ----

void TNewVer::RevealFromCentre(qreal shown) {
    // Example: shown = 0.5 gives 160 × 34 with an inset of (80, 17); at 0 the floor keeps a 2 × 2
    // window.
    const int width = std::max(2, qRound(kWidth * shown));
    const int height = std::max(2, qRound(kHeight * shown));
    const QPoint inset((kWidth - width) / 2, (kHeight - height) / 2);
    setGeometry(QRect(FFullPosition + inset, QSize(width, height)));
    // The content keeps its place on the screen; only its edges are cut.
    Panel1->move(-inset);
}

void TNewVer::Animate(qreal from, qreal to, void (TNewVer::*finished)()) {
    // A new animation replaces one still running. pos() is shifted by the inset and Panel1 by its
    // negative, so their sum is the whole window's top-left even mid-animation.
    delete FAnimation;
    FFullPosition = pos() + Panel1->pos();
    FAnimation = new QVariantAnimation(this);
    FAnimation->setStartValue(from);
    FAnimation->setEndValue(to);
    FAnimation->setDuration(kAnimationMs);
    connect(FAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { RevealFromCentre(value.toReal()); });
    connect(FAnimation, &QVariantAnimation::finished, this, finished);
    // The start value is applied at once, so before the first show() the window is already 2 × 2
    // and never appears whole first.
    RevealFromCentre(from);
    FAnimation->start();
}

void TNewVer::TimerStartTimer() {
    TimerStart.stop();
    Animate(0, 1, &TNewVer::Expanded);
    show();
    // Showing a window can pull the focus to it; the user was typing elsewhere.
    if (FOwner) FOwner->activateWindow();
}

void TNewVer::Expanded() { RevealFromCentre(1); }

void TNewVer::TimerCloseTimer() {
    if (FClosing) return;
    // Starting from 11, the eleventh tick reaches 0, so the collapse begins about 11 s after
    // construction; FClosing stops it from starting twice.
    if (--FCountdown > 0) return;
    TimerClose.stop();
    FClosing = true;
    Animate(1, 0, &TNewVer::Collapsed);
}

void TNewVer::Collapsed() {
    hide();
    close();
}

void TNewVer::TimerLinkTimer() {
    // Polled every 100 ms from the global cursor position rather than from enter and leave events.
    const bool over = Label2->rect().contains(Label2->mapFromGlobal(QCursor::pos()));
    QPalette colours = Label2->palette();
    colours.setColor(QPalette::WindowText, palette().color(over ? QPalette::Highlight : QPalette::WindowText));
    Label2->setPalette(colours);
}

// ---- The link and the close button ----

void TNewVer::Label2Click() {
    const std::string address = LinkAddress(FSetup.downloadUrl, HomePageAddress(FSetup.serviceHost));
    // A browser that does not start is not reported.
    QDesktopServices::openUrl(QUrl(Utf8ToQString(address)));
    close();
}

void TNewVer::SpeedButton1Click() { close(); }

// ---- Dragging the window ----

bool TNewVer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label2) {
        // The link is no handle for dragging: a press there waits for its release.
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A release counts only with the left button over the label, so pressing and then
            // moving off before letting go opens nothing.
            const bool inside = Label2->rect().contains(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && inside) Label2Click();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    return FDrag.Follow(event) || QWidget::eventFilter(watched, event);
}

} // namespace plenquor
