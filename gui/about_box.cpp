/*
 * Shows a fixed-size tool dialog with the product name and version on a black panel, over a
 * backdrop of falling characters and a hidden picture behind the panel. A 50 ms timer draws the
 * cells FFalling's Tick returns into the off-screen FCanvas and repaints; a 5 ms timer slides the
 * panel right, off the dialog, after the icon is double-clicked. The Info button opens its menu
 * through FDropDownRule, whose entries and the host label open pages on the service host or the
 * local license file. Mouse events on the dialog and on its child widgets, caught by an event
 * filter, go to FDrag before double-clicks are looked at.
 */
#include "gui/about_box.h"

#include "app/maker_pages.h"
#include "app/platform.h"
#include "app/translation.h"
#include "gui/about_pictures.h"
#include "gui/form_dialogs_box.h"
#include "gui/qt_convert.h"
#include "gui/ui_text.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include <random>

namespace plenquor {
namespace {

// The panel is centred in the client area (kClientWidth by kClientHeight); kSlideStep is the
// pixels the panel moves per slide tick.
constexpr int kPanelWidth = 350, kPanelHeight = 291;
constexpr int kEggWidth = 324, kEggHeight = 220;
constexpr int kSlideStep = 5;

// Picture labels get no background of their own, so the black panel or canvas shows through
// transparent pixels.
QLabel* PictureLabel(QWidget* parent, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

TAboutBox::TAboutBox(TAboutBoxSetup setup, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FSetup(std::move(setup)),
      FDropDownRule(FSetup.clock ? FSetup.clock : TDropDownRule::TClock([] { return std::chrono::steady_clock::now(); })) {
    // An empty license folder falls back to the executable's folder, where
    // LicensePrivacyPolicy1Click looks for license.txt.
    if (FSetup.licenseFolder.empty()) FSetup.licenseFolder = ExecutableFolder();
    // The dialog deletes itself once closed, so BitBtn1Click's close() ends its life;
    // ShowDropDownMenu guards against that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientWidth, kClientHeight);
    // Opaque painting holds because paintEvent fills the whole rect black before drawing the
    // canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);

    FAnimationTimer.setInterval(50);
    connect(&FAnimationTimer, &QTimer::timeout, this, &TAboutBox::tmTimerTimer);
    FSlideTimer.setInterval(5);
    connect(&FSlideTimer, &QTimer::timeout, this, &TAboutBox::TimerEggTimer);
    // This must run before the first tick, since tmTimerTimer dereferences FFalling.
    RestartAnimation();
    FAnimationTimer.start();

    CreateControls();
    // The translated title holds a %s placeholder, replaced by the product name.
    setWindowTitle(Tr(TUiText::kAboutTitle).replace(QStringLiteral("%s"), ToQString(FSetup.productName)));
    Image1->setPixmap(QIcon(QStringLiteral(":/icons/plenquor-32.png")).pixmap(32, 32));
    Label1->setText(ToQString(FSetup.productName + u" " + FSetup.appVersion));
    BitBtn1->setText(Tr(TUiText::kOk));
    BitBtn2->setText(Tr(TUiText::kInfo));
    CreateInfoMenu();
    // Pictures are drawn for the current device pixel ratio; showEvent repeats this when the
    // screen changes.
    HighDPIImageYukle();
    ImageEgg->move((width() - ImageEgg->width()) / 2, (height() - ImageEgg->height()) / 2);
}

void TAboutBox::CreateControls() {
    Panel1 = new QFrame(this);
    Panel1->setGeometry((kClientWidth - kPanelWidth) / 2, (kClientHeight - kPanelHeight) / 2, kPanelWidth, kPanelHeight);
    Panel1->setAutoFillBackground(true);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(black);

    Image2 = PictureLabel(Panel1, QRect(3, 3, 344, 105));

    auto* iconFrame = new QFrame(Panel1);
    iconFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    iconFrame->setLineWidth(2);
    iconFrame->setGeometry(24, 124, 40, 40);
    Image1 = PictureLabel(iconFrame, QRect(4, 4, 32, 32));

    Label1 = new QLabel(Panel1);
    Label1->setGeometry(78, 118, 250, 52);
    Label1->setWordWrap(true);
    QFont nameFont = Label1->font();
    nameFont.setPixelSize(16);
    Label1->setFont(nameFont);
    Label1->setStyleSheet(QStringLiteral("color: white;"));

    BitBtn1 = new QPushButton(Panel1);
    BitBtn1->setGeometry(78, 190, 110, 30);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);

    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setGeometry(198, 190, 110, 30);
    // Only the OK button is default, so Enter closes the box rather than opening the menu.
    BitBtn2->setAutoDefault(false);
    // Right to left puts the arrow to the right of the caption.
    BitBtn2->setLayoutDirection(Qt::RightToLeft);
    connect(BitBtn2, &QPushButton::clicked, this, &TAboutBox::BitBtn2Click);

    Label5 = new QLabel(Panel1);
    Label5->setGeometry(0, kPanelHeight - 40, kPanelWidth, 24);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setText(Utf8ToQString(FSetup.serviceHost));
    QFont linkFont = Label5->font();
    linkFont.setUnderline(true);
    Label5->setFont(linkFont);
    Label5->setStyleSheet(QStringLiteral("color: lime;"));
    Label5->setCursor(Qt::PointingHandCursor);

    ImageEgg = PictureLabel(this, QRect(0, 0, kEggWidth, kEggHeight));
    ImageEgg->hide();
    // Lowered below the panel, the hidden picture shows only where the panel slides away.
    ImageEgg->lower();

    // The children covering the dialog get the filter so drags and double-clicks on them reach
    // eventFilter; the buttons are left out and keep their clicks.
    for (QWidget* draggable : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(iconFrame), static_cast<QWidget*>(Image1),
                               static_cast<QWidget*>(Image2), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label5),
                               static_cast<QWidget*>(ImageEgg)}) {
        draggable->installEventFilter(this);
    }
}

void TAboutBox::CreateInfoMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(Tr(TUiText::kAcknowledgements), this, &TAboutBox::Credits1Click);
    PopupMenu1->addAction(Tr(TUiText::kHowToUninstall), this, &TAboutBox::Howtouninstall1Click);
    PopupMenu1->addAction(Tr(TUiText::kLicenseButton), this, &TAboutBox::LicensePrivacyPolicy1Click);
}

void TAboutBox::HighDPIImageYukle() {
    const qreal ratio = devicePixelRatioF();
    Image2->setPixmap(MakerLogoPicture(Image2->size(), ratio));
    ImageEgg->setPixmap(HiddenPicture(ImageEgg->size(), ratio));
    BitBtn2->setIcon(QIcon(DropDownArrowPicture(ratio)));
    BitBtn2->setIconSize(QSize(9, 6));
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A move to a monitor of another resolution: the pictures again, sharp there.
    if (QWindow* window = windowHandle()) {
        // UniqueConnection stops a second show from connecting the same slot twice.
        connect(window, &QWindow::screenChanged, this, &TAboutBox::HighDPIImageYukle, Qt::UniqueConnection);
    }
}

// ---- Buttons, menu and links ----

void TAboutBox::BitBtn1Click() { close(); }

void TAboutBox::BitBtn2Click() { ShowDropDownMenu(BitBtn2, PopupMenu1); }

void TAboutBox::ShowDropDownMenu(QPushButton* button, QMenu* menu) {
    // The rule may refuse to open the menu for this press; then nothing happens.
    if (!FDropDownRule.ShouldOpen(button, menu)) return;
    // exec runs a nested event loop in which the dialog can be closed and deleted; the QPointer is
    // null then, so MenuClosed is told only while the dialog exists.
    QPointer<TAboutBox> alive(this);
    menu->exec(button->mapToGlobal(QPoint(0, button->height())));
    if (alive) FDropDownRule.MenuClosed(button, menu);
}

void TAboutBox::OpenAddress(const std::string& address) {
    // A browser that does not start is not reported.
    QDesktopServices::openUrl(QUrl(Utf8ToQString(address)));
}

void TAboutBox::Credits1Click() { OpenAddress(CreditsPageAddress(FSetup.serviceHost)); }

void TAboutBox::Howtouninstall1Click() { OpenAddress(UninstallPageAddress(FSetup.serviceHost)); }

void TAboutBox::Label5Click() { OpenAddress(HomePageAddress(FSetup.serviceHost)); }

void TAboutBox::LicensePrivacyPolicy1Click() {
    const QString license = PathToQString(FSetup.licenseFolder / "license.txt");
    // A missing license.txt gives a critical file-not-found message through the setup's dialogs
    // instead.
    if (QFileInfo(license).isFile()) {
        // The desktop's own text editor; one that does not start is not reported.
        QDesktopServices::openUrl(QUrl::fromLocalFile(license));
        return;
    }
    FSetup.dialogs->ShowMessageDialog(this, Tr(TUiText::kFileNotFound), QMessageBox::Critical,
                                      QMessageBox::Ok, Tr(TUiText::kLicense), {Tr(TUiText::kOk)});
}

// ---- The hidden picture ----

void TAboutBox::Image1DblClick() {
    // A double-click during the slide is ignored so the timer is not restarted midway.
    if (FSlideTimer.isActive()) return;
    ImageEgg->show();
    FSlideTimer.start();
}

void TAboutBox::TimerEggTimer() {
    Panel1->move(Panel1->x() + kSlideStep, Panel1->y());
    // The slide stops once the panel's left edge passes the dialog's right edge, so it ends
    // between 1 and kSlideStep pixels beyond it.
    if (Panel1->x() > width()) FSlideTimer.stop();
}

void TAboutBox::ImageEggDblClick() {
    // The picture can be hidden only after the slide ends; the panel comes back centred
    // horizontally at its unchanged y.
    if (FSlideTimer.isActive()) return;
    ImageEgg->hide();
    Panel1->move((width() - Panel1->width()) / 2, Panel1->y());
}

// ---- The falling characters ----

void TAboutBox::RestartAnimation() {
    const qreal ratio = devicePixelRatioF();
    // FFalling is rebuilt for the current size with a fresh random seed; the canvas has device
    // pixels (size times ratio) but carries the ratio, so it paints at logical size.
    FFalling.emplace(width(), height(), std::random_device{}());
    FCanvas = QImage(size() * ratio, QImage::Format_RGB32);
    FCanvas.setDevicePixelRatio(ratio);
    FCanvas.fill(Qt::black);
}

void TAboutBox::DrawCell(const TFallingCell& cell) {
    QPainter painter(&FCanvas);
    const QRect box(cell.column * TFallingCharacters::kCellWidth, cell.row * TFallingCharacters::kCellHeight,
                    TFallingCharacters::kCellWidth, TFallingCharacters::kCellHeight);
    // Each cell's box is cleared first, so a clear cell leaves black and a character never draws
    // over the previous one.
    painter.fillRect(box, Qt::black);
    if (cell.kind == TFallingCell::TKind::kClear) return;
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(TFallingCharacters::kCellHeight);
    painter.setFont(font);
    painter.setPen(QColor(cell.color.red, cell.color.green, cell.color.blue));
    painter.drawText(box, Qt::AlignCenter, QString(QChar(cell.character)));
}

void TAboutBox::tmTimerTimer() {
    for (const TFallingCell& cell : FFalling->Tick()) DrawCell(cell);
    update();
}

void TAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, FCanvas);
}

void TAboutBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A new size needs a new canvas and field, so the animation starts over.
    RestartAnimation();
}

// ---- Dragging the window ----

void TAboutBox::mousePressEvent(QMouseEvent* event) { FDrag.Follow(event); }
void TAboutBox::mouseMoveEvent(QMouseEvent* event) { FDrag.Follow(event); }
void TAboutBox::mouseReleaseEvent(QMouseEvent* event) { FDrag.Follow(event); }

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == Label5) {
        // A click without movement on the link opens it.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A click counts only when the release lands on the exact global point FDrag recorded at
        // the press; a move of even one pixel makes it a drag.
        const bool wasClick = FDrag.Start() && mouse->globalPosition().toPoint() == *FDrag.Start();
        FDrag.Release();
        if (wasClick && mouse->button() == Qt::LeftButton) Label5Click();
        // The release on the link is consumed either way, so the label never passes it on.
        return true;
    }
    // Anything FDrag reports as handled stops here, so double-click handling below sees only what
    // FDrag leaves.
    if (FDrag.Follow(event)) return true;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Image1) Image1DblClick();
        if (watched == ImageEgg) ImageEggDblClick();
        // Double-clicks on any filtered widget are swallowed; only the icon and the hidden picture
        // act on them.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace plenquor
