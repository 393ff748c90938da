/*
 * Builds the feedback dialog at fixed pixel positions, fills its texts, and sends what the user
 * wrote on a worker thread. BitBtn1Click checks the message and the address, starts a TWorker and
 * a 50 ms poll timer; SendingTimerTimer takes the answer, unlocks the form and tells the outcome.
 * While the worker exists, FSending also blocks a second post, and ShowSending locks the controls
 * and holds a busy cursor. Closing in any way passes through reject, which asks before a typed,
 * undelivered message is thrown away.
 */
#include "gui/feedback_form.h"

#include "app/maker_pages.h"
#include "core/text.h"
#include "gui/feedback_pictures.h"
#include "gui/form_dialogs_box.h"
#include "gui/qt_convert.h"
#include "gui/ui_text.h"
#include "web/feedback.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace plenquor {
namespace {

constexpr int kMargin = 8;
constexpr int kPanelHeight = 44;
constexpr int kPictureSize = 32;
constexpr int kButtonWidth = 100, kButtonHeight = 30;

constexpr int kSendingPollMs = 50;

} // namespace

// The start-up cursor (arrow and hourglass) while the post runs: busy, but
// the window still answers.
class TFeedbackForm::TBusyCursor {
public:
    // Construction and destruction pair one push and one pop of the application's override cursor,
    // so the cursor comes back when ShowSending resets the owning pointer.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// ---- The toggle panels ----

TTogglePanel::TTogglePanel(const QPixmap& picture, QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);

    Picture = new QLabel(this);
    Picture->setPixmap(picture);
    Picture->setFixedSize(kPictureSize, kPictureSize);
    // The picture label would otherwise take the press itself; the filter turns it into Pressed
    // like a press on the panel.
    Picture->installEventFilter(this);

    Caption = new QLabel(this);
    // Presses on the caption fall through to the panel's own mousePressEvent.
    Caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = Caption->font();
    font.setPixelSize(15);
    Caption->setFont(font);
    SetSelected(false);
}

void TTogglePanel::SetSelected(bool selected) {
    FSelected = selected;
    // Colours come from the application palette rather than the panel's own, so reselecting never
    // builds on a colour set earlier.
    const QPalette& colours = QApplication::palette();
    QPalette own = palette();
    own.setColor(QPalette::Window, colours.color(selected ? QPalette::Highlight : QPalette::Button));
    own.setColor(QPalette::WindowText, colours.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    setPalette(own);
    setFrameShadow(selected ? QFrame::Sunken : QFrame::Raised);
}

QString TTogglePanel::Text() const { return Caption->text(); }

void TTogglePanel::SetText(const QString& text) { Caption->setText(text); }

bool TTogglePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture && event->type() == QEvent::MouseButtonPress) {
        // Pressed carries any button; the form's handlers act only on the left one.
        emit Pressed(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TTogglePanel::mousePressEvent(QMouseEvent* event) { emit Pressed(event->button()); }

// ---- The form ----

TFeedbackForm::TFeedbackForm(TFeedbackFormSetup setup, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FSetup(std::move(setup)) {
    setObjectName(QStringLiteral("FeedbackForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    FormCreate();
    FSendingTimer.setInterval(kSendingPollMs);
    connect(&FSendingTimer, &QTimer::timeout, this, &TFeedbackForm::SendingTimerTimer);
}

TFeedbackForm::~TFeedbackForm() = default;

void TFeedbackForm::CreateControls() {
    const qreal ratio = devicePixelRatioF();
    // With a client width of 525 and a margin of 8, each panel is (525 - 24) / 2 = 250 wide, and
    // Panel2 starts at 525 - 8 - 250 = 267.
    const int panelWidth = (kClientWidth - 3 * kMargin) / 2;
    Panel1 = new TTogglePanel(LikePicture(ratio), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(kMargin, kMargin, panelWidth, kPanelHeight);
    Panel2 = new TTogglePanel(DislikePicture(ratio), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(kClientWidth - kMargin - panelWidth, kMargin, panelWidth, kPanelHeight);
    for (TTogglePanel* panel : {Panel1, Panel2}) {
        // The 32-pixel picture is centred vertically in the 44-pixel panel: top 6, left 8 (2 more
        // for the frame).
        const int pictureTop = (kPanelHeight - kPictureSize) / 2;
        panel->Picture->move(pictureTop + 2, pictureTop);
        // The caption starts 10 pixels right of the picture, at 50, leaving 250 - 50 - 4 = 196 for
        // the text.
        const int captionLeft = pictureTop + 2 + kPictureSize + 10;
        panel->Caption->setGeometry(captionLeft, 2, panelWidth - captionLeft - 4, kPanelHeight - 4);
    }
    connect(Panel1, &TTogglePanel::Pressed, this, &TFeedbackForm::Image1MouseDown);
    connect(Panel2, &TTogglePanel::Pressed, this, &TFeedbackForm::Image2MouseDown);

    int top = kMargin + kPanelHeight + 10;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(kMargin, top, kClientWidth - 2 * kMargin, 18);
    top += 20;
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(kMargin, top, kClientWidth - 2 * kMargin, 18);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    top += 24;

    // The bottom row is at 326 - 8 - 30 = 288; the text box fills from 106 to 10 above it, 172
    // pixels high.
    const int bottomRow = kClientHeight - kMargin - kButtonHeight;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(kMargin, top, kClientWidth - 2 * kMargin, bottomRow - 10 - top);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(this);
    // contentsChange reports where an edit happened and how much it added, which Memo1Change needs
    // to cut only the new text.
    connect(Memo1->document(), &QTextDocument::contentsChange, this, &TFeedbackForm::Memo1Change);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kEmailMaxLength);
    Edit1->installEventFilter(this);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(kClientWidth - kMargin - kButtonWidth, bottomRow, kButtonWidth, kButtonHeight);
    // Not auto-default, so Enter in the e-mail box does not send.
    BitBtn1->setAutoDefault(false);
    BitBtn1->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFeedbackForm::BitBtn1Click);
}

void TFeedbackForm::FormCreate() {
    setWindowTitle(ToQString(FSetup.productName) + QLatin1Char(' ') + Tr(TUiText::kFeedback));
    Label1->setText(Tr(TUiText::kFeedbackWelcome));
    Label2->setText(Tr(TUiText::kFeedbackQuestion));
    Label3->setText(Tr(TUiText::kIncludeMyEmail));
    BitBtn1->setText(Tr(TUiText::kSend));
    Panel1->SetText(Tr(TUiText::kILikeIt));
    Panel2->SetText(Tr(TUiText::kIDislikeIt));

    // The e-mail row sits beside "Send", its label as wide as its text.
    const int rowTop = BitBtn1->y() + (kButtonHeight - Edit1->sizeHint().height()) / 2;
    Label3->setGeometry(kMargin, BitBtn1->y(), Label3->sizeHint().width(), kButtonHeight);
    // A long translation of the label leaves the box less room, never overlapping "Send".
    const int editLeft = Label3->geometry().right() + 8;
    // At most 260 wide, and always ending 16 pixels left of "Send" (x 417).
    Edit1->setGeometry(editLeft, rowTop, std::min(260, BitBtn1->x() - 16 - editLeft), Edit1->sizeHint().height());

    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    // Centres the form on the owner's screen, or the primary screen without an owner; without any
    // screen it stays where Qt put it.
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

void TFeedbackForm::FormClose() { close(); }

void TFeedbackForm::Beep() {
    if (FSetup.beep) {
        FSetup.beep();
    } else {
        QApplication::beep();
    }
}

// ---- The toggle panels: at most one selected ----

void TFeedbackForm::TogglePanel(TTogglePanel* clicked, TTogglePanel* other) {
    // Pressing the selected panel clears it, so neither may be selected.
    if (clicked->Selected()) {
        clicked->SetSelected(false);
        return;
    }
    clicked->SetSelected(true);
    if (other->Selected()) other->SetSelected(false);
}

void TFeedbackForm::Image1MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) TogglePanel(Panel1, Panel2);
}

void TFeedbackForm::Image2MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) TogglePanel(Panel2, Panel1);
}

// ---- The text box's limit ----

// Whatever an edit brings in beyond the limit is cut from what it inserted,
// so typing stops at the limit and a paste is shortened.
void TFeedbackForm::Memo1Change(int position, int, int added) {
    QTextDocument* document = Memo1->document();
    // characterCount counts the document's closing paragraph separator, hence the 1 taken off
    // before comparing with the limit.
    const int excess = document->characterCount() - 1 - kFeedbackMaxLength;
    if (excess <= 0) return;
    // Example: a 5-character paste at position 10 that leaves the box 3 over the limit gives end
    // 15; positions 12 to 15 are removed and 2 pasted characters stay. The removal fires
    // contentsChange again, which then finds no excess and returns.
    const int end = std::min(position + added, document->characterCount() - 1);
    QTextCursor cursor(document);
    cursor.setPosition(std::max(0, end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// ---- Sending ----

void TFeedbackForm::BitBtn1Click() {
    if (FSending) return;  // one post at a time: the service must not get a message twice
    TFeedback feedback;
    feedback.like = Panel1->Selected();
    feedback.likeText = FeedbackChoiceText(UiText(TUiText::kILikeIt), ToU16String(Panel1->Text()));
    feedback.dislike = Panel2->Selected();
    feedback.dislikeText = FeedbackChoiceText(UiText(TUiText::kIDislikeIt), ToU16String(Panel2->Text()));

    // The service reads CR LF line breaks.
    QString text = Memo1->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Only blanks counts as no message: the box takes focus and the form beeps instead of sending.
    feedback.message = TrimBlanks(ToU16String(text));
    if (feedback.message.empty()) {
        Memo1->setFocus();
        Beep();
        return;
    }

    feedback.email = TrimBlanks(ToU16String(Edit1->text()));
    // An empty address is allowed and sent as empty; only a given one must pass IsValidEmail.
    if (!feedback.email.empty() && !IsValidEmail(feedback.email)) {
        Edit1->setFocus();
        FSetup.dialogs->ShowMessageDialog(this, Tr(TUiText::kInvalidEmail), QMessageBox::Critical, QMessageBox::Ok,
                                          Tr(TUiText::kFailure), {Tr(TUiText::kOk)});
        return;
    }

    // The lambda holds its own copies of the address, fields and authorities, so the worker thread
    // reads nothing of the form; the cancelled flag is handed on to SendFeedback.
    FSending = std::make_unique<TWorker<bool>>(
        [address = FeedbackAddress(FSetup.serviceHost),
         fields = FeedbackFields(FSetup.appTitle, FSetup.appVersion, feedback),
         authorities = FSetup.certificateAuthorities](const std::atomic<bool>& cancelled) {
            return SendFeedback(address, fields, {.cancelled = &cancelled, .certificateAuthorities = authorities});
        });
    ShowSending(true);
    FSendingTimer.start();
}

void TFeedbackForm::SendingTimerTimer() {
    // The code takes a null result as the answer not yet being in, and keeps polling.
    const std::shared_ptr<const bool> received = FSending ? FSending->Result() : nullptr;
    if (!received) return;
    FSendingTimer.stop();
    // The worker goes before any dialog, so FSending no longer blocks a later Send.
    FSending.reset();
    ShowSending(false);

    const QString paragraph = QStringLiteral("\n\n");
    if (*received) {
        // Set before FormClose, so MayDiscardMessage lets the delivered text go without asking.
        FDelivered = true;
        FSetup.dialogs->ShowMessageDialog(this, Tr(TUiText::kFeedbackReceived) + paragraph + Tr(TUiText::kThankYou),
                                          QMessageBox::Information, QMessageBox::Ok, Tr(TUiText::kSuccess),
                                          {Tr(TUiText::kOk)});
        FormClose();
        return;
    }
    // The text stays, so the user can send again.
    FSetup.dialogs->ShowMessageDialog(this, Tr(TUiText::kFeedbackNotDelivered) + paragraph + Tr(TUiText::kTryAgainLater),
                                      QMessageBox::Critical, QMessageBox::Ok, Tr(TUiText::kFailure), {Tr(TUiText::kOk)});
}

void TFeedbackForm::ShowSending(bool sending) {
    BitBtn1->setEnabled(!sending);
    // The texts are made read-only, not disabled, and the panels stop taking presses, so nothing
    // sent can change under the post.
    Memo1->setReadOnly(sending);
    Edit1->setReadOnly(sending);
    Panel1->setEnabled(!sending);
    Panel2->setEnabled(!sending);
    if (sending) {
        FBusyCursor = std::make_unique<TBusyCursor>();
    } else {
        FBusyCursor.reset();
    }
}

// ---- Closing ----

bool TFeedbackForm::MayDiscardMessage() {
    // Nothing is lost once delivered or when the box holds only blanks; otherwise the answer is
    // the user's Yes or No.
    if (FDelivered || TrimBlanks(ToU16String(Memo1->toPlainText())).empty()) return true;
    return FSetup.dialogs->ShowMessageDialog(this, Tr(TUiText::kDiscardFeedback), QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No, Tr(TUiText::kConfirmation),
                                             {Tr(TUiText::kYes), Tr(TUiText::kNo)}) == QMessageBox::Yes;
}

void TFeedbackForm::reject() {
    // Leaving out the base call keeps the dialog open when the user says No.
    if (MayDiscardMessage()) QDialog::reject();
}

// ---- Keys ----

bool TFeedbackForm::CloseOnEscape(int key) {
    if (key != Qt::Key_Escape) return false;
    // FormClose goes through close, which for a shown dialog ends in reject, so Esc asks like any
    // other way of closing.
    FormClose();
    return true;
}

bool TFeedbackForm::Memo1KeyDown(int key) { return CloseOnEscape(key); }

bool TFeedbackForm::BitBtn1KeyDown(int key) { return CloseOnEscape(key); }

bool TFeedbackForm::Edit1KeyPress(int key) { return CloseOnEscape(key); }

bool TFeedbackForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps Esc from the watched widget; every other key goes on as usual.
        if (watched == Memo1 && Memo1KeyDown(key)) return true;
        if (watched == BitBtn1 && BitBtn1KeyDown(key)) return true;
        if (watched == Edit1 && Edit1KeyPress(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace plenquor
