#pragma once
// "Send Feedback...": whether the user likes the program, a free text and
// an optional e-mail address, posted to the maker's feedback service. A
// fresh form for every opening; it frees itself when closed and stores
// nothing.
#include "web/worker.h"

#include <QDialog>
#include <QFrame>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plenquor {

class TFormDialogs;

struct TFeedbackFormSetup {
    std::u16string productName;
    std::u16string appTitle;      // sent as "appname"
    std::u16string appVersion;    // sent as "version"
    std::string serviceHost;      // the maker's web host, the feedback service's address derives from it
    TFormDialogs* dialogs = nullptr;  // shows the message boxes; outlives the form
    std::function<void()> beep;       // empty: the desktop's default beep
    std::string certificateAuthorities{};  // the service is checked against these; empty: the system's
};

// One of the two toggle panels: a picture at its left and a caption; a
// left-button press on it or on its picture emits Pressed.
class TTogglePanel : public QFrame {
    Q_OBJECT
public:
    TTogglePanel(const QPixmap& picture, QWidget* parent);

    bool Selected() const { return FSelected; }
    // Normal: button face, window text, raised. Selected: highlight,
    // highlighted text, lowered.
    void SetSelected(bool selected);
    QString Text() const;
    void SetText(const QString& text);

    QLabel* Picture;
    QLabel* Caption;

signals:
    void Pressed(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool FSelected = false;
};

class TFeedbackForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 525, kClientHeight = 326;

    explicit TFeedbackForm(TFeedbackFormSetup setup, QWidget* owner = nullptr);
    // Abandons a post in flight.
    ~TFeedbackForm() override;

    void FormCreate();
    // "Send": checks the text and the address and starts the post on a
    // worker thread; the form stays usable but cannot send again until the
    // answer is in (SendingTimerTimer tells the user). The text stays until
    // the service has taken it.
    void BitBtn1Click();
    // Only the left button toggles a panel.
    void Image1MouseDown(Qt::MouseButton button);
    void Image2MouseDown(Qt::MouseButton button);
    // Esc closes the form, asking first when a message is typed; true when
    // the key was taken.
    bool Memo1KeyDown(int key);
    bool BitBtn1KeyDown(int key);
    bool Edit1KeyPress(int key);
    void FormClose();
    // Closing the form in any way asks before a typed message is thrown
    // away; a post in flight is abandoned.
    void reject() override;

    TTogglePanel* Panel1;  // "I like it!"
    TTogglePanel* Panel2;  // "I dislike it!"
    QLabel* Label1;        // "We would really appreciate your feedback."
    QLabel* Label2;        // "What did you like or dislike?", bold
    QPlainTextEdit* Memo1;
    QLabel* Label3;        // "Include my e-mail:"
    QLineEdit* Edit1;
    QPushButton* BitBtn1;  // "Send"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // Closes the form on Esc; true when the key was taken.
    bool CloseOnEscape(int key);
    void TogglePanel(TTogglePanel* clicked, TTogglePanel* other);
    void Memo1Change(int position, int removed, int added);
    void Beep();
    // Polls the post in flight; shows its outcome once it is in.
    void SendingTimerTimer();
    // While a post is in flight: Send disabled, the texts read-only, the
    // panels fixed, the busy cursor.
    void ShowSending(bool sending);
    // True when nothing typed would be lost, or the user agrees to lose it.
    bool MayDiscardMessage();

    TFeedbackFormSetup FSetup;
    std::unique_ptr<TWorker<bool>> FSending;  // the post in flight: true when delivered
    QTimer FSendingTimer;
    bool FDelivered = false;
    class TBusyCursor;
    std::unique_ptr<TBusyCursor> FBusyCursor;
};

} // namespace plenquor
