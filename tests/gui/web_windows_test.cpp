// The feedback form and the new-version popup, driven as a person would on
// the offscreen platform; the feedback goes to a loopback stand-in for the
// maker's service, and the popup's link to a catcher instead of a browser.
#include "app/translation.h"
#include "gui/feedback_form.h"
#include "gui/form_dialogs_box.h"
#include "gui/new_version_popup.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/gui/desktop_catchers.h"
#include "tests/gui/window_events.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>


namespace plenquor::testing {


namespace {

namespace fs = std::filesystem;

const char* const kHomePage = "https://www.zantiv.example/";

// The service's host: the form adds the path of the feedback service.
std::string HostOf(const TLoopbackServer& service) { return service.Address(""); }

// A host where nobody listens any more.
std::string DeadHost() {
    const TLoopbackServer gone(TLoopbackAnswer{});
    return HostOf(gone);
}

// A form as the tests use it, with the beeps counted instead of heard.
struct TFormUnderTest {
    TMessageCatcher dialogs;
    int beeps = 0;
    QPointer<TFeedbackForm> form;

    explicit TFormUnderTest(const std::string& host) {
        form = new TFeedbackForm({.productName = u"Plenquor",
                                  .appTitle = u"Plenquor QR",
                                  .appVersion = u"1.0",
                                  .serviceHost = host,
                                  .dialogs = &dialogs,
                                  .beep = [this] { ++beeps; }});
        form->show();
        QApplication::processEvents();
    }
    ~TFormUnderTest() { delete form.data(); }
};

struct TPopupUnderTest {
    QWidget owner;
    QPointer<TNewVer> popup;

    explicit TPopupUnderTest(std::u16string downloadUrl = u"https://x.example/get") {
        owner.resize(200, 100);
        owner.show();
        popup = new TNewVer({.productName = u"Plenquor",
                             .serverVersion = u"2.0",
                             .downloadUrl = std::move(downloadUrl),
                             .serviceHost = "www.zantiv.example",
                             .owner = &owner});
    }
    // Shown as the first tick of its start timer shows it, once its
    // animation has run.
    bool Shown() {
        popup->TimerStartTimer();
        return QTest::qWaitFor([&] { return popup->isVisible() && popup->size() == QSize(320, 68); });
    }
    ~TPopupUnderTest() { delete popup.data(); }
};

// A panel's ground as it is drawn, away from its frame, picture and caption.
QColor PanelGround(TTogglePanel* panel) {
    return panel->grab().toImage().pixelColor(panel->width() - 8, 6);
}

void TypeMessage(QPlainTextEdit* memo, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, lines[i]);
    }
}

// Loads the German texts for the test's lifetime, the English ones afterwards.
class TGermanTexts {
public:
    explicit TGermanTexts(bool active) : FActive(active) {
        if (FActive) ActiveTranslation().LoadLanguage(fs::path(PLENQUOR_SOURCE_DIR) / "data", u"German.lang.txt", 1033);
    }
    ~TGermanTexts() {
        if (FActive) ActiveTranslation().LoadLanguage(FNoLanguages.path(), u"", 1033);
    }

private:
    bool FActive;
    TempFolder FNoLanguages;
};

} // namespace

class WebWindowsTest : public QObject {
    Q_OBJECT
    TUrlCatcher FUrls;

private slots:
    void init() { FUrls.opened.clear(); }

    // ---- The feedback form ----

    void TheFormShowsItsTextsInTheLanguageInForce_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << false
                                 << QStringList{"Plenquor feedback", "I like it!", "I dislike it!",
                                                "We would really appreciate your feedback.",
                                                "What did you like or dislike?", "Include my e-mail:", "Send"};
        QTest::newRow("German") << true
                                << QStringList{"Plenquor Feedback", "Gefällt mir!", "Gefällt mir nicht!",
                                               "Wir würden uns sehr über Ihr Feedback freuen.",
                                               "Was hat Ihnen gefallen, was nicht?", "Meine E-Mail-Adresse mitsenden:",
                                               "Senden"};
    }
    void TheFormShowsItsTextsInTheLanguageInForce() {
        QFETCH(bool, german);
        QFETCH(QStringList, texts);
        TGermanTexts language(german);
        TFormUnderTest test("127.0.0.1:9");
        TFeedbackForm& form = *test.form;
        QCOMPARE((QStringList{form.windowTitle(), form.Panel1->Text(), form.Panel2->Text(), form.Label1->text(),
                              form.Label2->text(), form.Label3->text(), form.BitBtn1->text()}),
                 texts);
        QVERIFY(form.Label2->font().bold());
        QVERIFY(!form.Label1->font().bold());
        // The e-mail row fits beside "Send" in either language.
        QVERIFY(form.Label3->geometry().right() < form.Edit1->x());
        QVERIFY(form.Edit1->geometry().right() < form.BitBtn1->x());
        QVERIFY(form.Edit1->width() >= 150);
        QVERIFY(form.Label3->width() >= form.Label3->sizeHint().width());
    }

    void TheFormHasItsFixedSizeInTheMiddleOfTheScreen() {
        TFormUnderTest test("127.0.0.1:9");
        QCOMPARE(test.form->size(), QSize(525, 326));
        QCOMPARE(test.form->minimumSize(), test.form->maximumSize());
        const QRect workArea = QApplication::primaryScreen()->availableGeometry();
        // Within what the window frame may add.
        const QPoint offCentre = test.form->geometry().center() - workArea.center();
        QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3,
                 qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QCOMPARE(test.form->Edit1->maxLength(), 100);
        // Everything lies inside the window.
        for (QWidget* control : test.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(test.form->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
    }

    // A string of presses: L/R the left or right panel, l/r its picture,
    // M the right mouse button on the left panel.
    void AtMostOnePanelIsSelected_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("none") << "" << false << false;
        QTest::newRow("left panel") << "L" << true << false;
        QTest::newRow("left picture") << "l" << true << false;
        QTest::newRow("right button counts not") << "M" << false << false;
        QTest::newRow("right deselects left") << "LR" << false << true;
        QTest::newRow("left deselects right") << "rL" << true << false;
        QTest::newRow("selected one clicked again") << "LL" << false << false;
        QTest::newRow("its picture deselects it too") << "Ll" << false << false;
        QTest::newRow("right, then off") << "LRr" << false << false;
    }
    void AtMostOnePanelIsSelected() {
        QFETCH(QString, presses);
        QFETCH(bool, left);
        QFETCH(bool, right);
        TFormUnderTest test("127.0.0.1:9");
        TFeedbackForm& form = *test.form;
        for (const QChar press : presses) {
            switch (press.unicode()) {
            case 'L': QTest::mouseClick(form.Panel1, Qt::LeftButton); break;
            case 'R': QTest::mouseClick(form.Panel2, Qt::LeftButton); break;
            case 'l': QTest::mouseClick(form.Panel1->Picture, Qt::LeftButton); break;
            case 'r': QTest::mouseClick(form.Panel2->Picture, Qt::LeftButton); break;
            case 'M': QTest::mouseClick(form.Panel1, Qt::RightButton); break;
            }
        }
        const QPalette& colours = QApplication::palette();
        const QColor selected = colours.color(QPalette::Highlight), normal = colours.color(QPalette::Button);
        QCOMPARE(PanelGround(form.Panel1), left ? selected : normal);
        QCOMPARE(PanelGround(form.Panel2), right ? selected : normal);
        QCOMPARE(form.Panel1->frameShadow(), left ? QFrame::Sunken : QFrame::Raised);
        QCOMPARE(form.Panel2->frameShadow(), right ? QFrame::Sunken : QFrame::Raised);
        QCOMPARE(form.Panel1->Caption->palette().color(QPalette::WindowText),
                 colours.color(left ? QPalette::HighlightedText : QPalette::WindowText));
    }

    void AnEmptyMessageOnlyBeeps_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing typed") << QStringList{};
        QTest::newRow("blanks and line breaks") << QStringList{"   ", "\t ", ""};
    }
    void AnEmptyMessageOnlyBeeps() {
        QFETCH(QStringList, lines);
        const TLoopbackServer service(TLoopbackAnswer{.body = "OK"});
        TFormUnderTest test(HostOf(service));
        TFeedbackForm& form = *test.form;
        QTest::mouseClick(form.Panel1, Qt::LeftButton);
        TypeMessage(form.Memo1, lines);
        form.Edit1->setText("a@b.cd");
        form.Edit1->setFocus();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QCOMPARE(test.beeps, 1);
        QVERIFY(test.dialogs.shown.empty());
        QVERIFY(service.Bodies().empty());
        QCOMPARE(form.focusWidget(), form.Memo1);
        QVERIFY(form.isVisible());
    }

    void AMalformedAddressIsRefusedAndNothingSent_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("no dot after @") << "name@example";
        QTest::newRow("a blank inside") << "na me@example.com";
        QTest::newRow("ends with -") << "name@example.co-";
        QTest::newRow("two @") << "a@b@example.com";
    }
    void AMalformedAddressIsRefusedAndNothingSent() {
        QFETCH(QString, email);
        const TLoopbackServer service(TLoopbackAnswer{.body = "OK"});
        TFormUnderTest test(HostOf(service));
        TFeedbackForm& form = *test.form;
        TypeMessage(form.Memo1, {"Fine."});
        QTest::keyClicks(form.Edit1, email);
        form.Memo1->setFocus();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].message, QStringLiteral("Invalid e-mail address!"));
        QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("Failure"));
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Critical);
        QCOMPARE(form.focusWidget(), form.Edit1);
        QVERIFY(service.Bodies().empty());
        QCOMPARE(test.beeps, 0);
        QVERIFY(form.isVisible());
    }

    void AcceptedFeedbackIsThankedForAndClosesTheForm_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("panel");  // "L", "R" or none
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        const QString english = "Your feedback is received.\n\nThank you!";
        QTest::newRow("like, with an address")
            << false << "L" << "a.b@example.com" << "OK"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=I+like+it%21%0DGreat+tool%2C%0D%0Athanks%21"
               "&email=a.b%40example.com"
            << "Success" << english;
        QTest::newRow("dislike, no address field")
            << false << "R" << "" << "\r\n OK \r\n"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=I+dislike+it%21%0DGreat+tool%2C%0D%0Athanks%21"
            << "Success" << english;
        QTest::newRow("no panel, blanks around the address")
            << false << "" << "  x_y+z@mail-host.example.org  " << "OK"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=Great+tool%2C%0D%0Athanks%21"
               "&email=x_y%2Bz%40mail-host.example.org"
            << "Success" << english;
        QTest::newRow("German: English text first, the translation in parentheses")
            << true << "L" << "" << "OK"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=I+like+it%21+%28Gef%C3%A4llt+mir%21%29%0D"
               "Great+tool%2C%0D%0Athanks%21"
            << "Erfolg" << "Ihr Feedback ist eingegangen.\n\nVielen Dank!";
    }
    void AcceptedFeedbackIsThankedForAndClosesTheForm() {
        QFETCH(bool, german);
        QFETCH(QString, panel);
        QFETCH(QString, email);
        QFETCH(QString, answer);
        QFETCH(QString, body);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        TGermanTexts language(german);
        const TLoopbackServer service(TLoopbackAnswer{.body = answer.toStdString()});
        TFormUnderTest test(HostOf(service));
        TFeedbackForm& form = *test.form;
        if (panel == "L") QTest::mouseClick(form.Panel1, Qt::LeftButton);
        if (panel == "R") QTest::mouseClick(form.Panel2, Qt::LeftButton);
        TypeMessage(form.Memo1, {"  Great tool,", "thanks!  ", ""});
        QTest::keyClicks(form.Edit1, email);
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);

        const std::vector<std::string> bodies = service.Bodies();
        QCOMPARE(bodies.size(), size_t(1));
        QCOMPARE(QString::fromStdString(bodies[0]), body);
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].caption, caption);
        QCOMPARE(test.dialogs.shown[0].message, message);
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Information);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        DeleteClosedWindows();
        QVERIFY2(test.form.isNull(), "the form closes and frees itself");
    }

    void UndeliveredFeedbackStaysInTheForm_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("reached");
        QTest::newRow("the service says NO") << "NO" << 200 << true << 1;
        QTest::newRow("OK inside a longer answer") << "OK then" << 200 << true << 1;
        QTest::newRow("OK with an error status over plain HTTP") << "OK" << 500 << true << 1;
        QTest::newRow("nobody listening") << "OK" << 200 << false << 0;
    }
    void UndeliveredFeedbackStaysInTheForm() {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(bool, listening);
        QFETCH(int, reached);
        const TLoopbackServer service(TLoopbackAnswer{.status = status, .body = answer.toStdString()});
        TFormUnderTest test(listening ? HostOf(service) : DeadHost());
        TFeedbackForm& form = *test.form;
        QTest::mouseClick(form.Panel2, Qt::LeftButton);
        TypeMessage(form.Memo1, {"It crashed.", "Twice."});
        QTest::keyClicks(form.Edit1, "me@example.com");
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);

        QCOMPARE(int(service.Bodies().size()), reached);
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("Failure"));
        QCOMPARE(test.dialogs.shown[0].message,
                 QStringLiteral("Something went wrong. Your feedback could not be delivered.\n\nPlease try again later."));
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Critical);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        DeleteClosedWindows();
        QVERIFY(!test.form.isNull());
        QVERIFY(form.isVisible());
        QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("It crashed.\nTwice."));
        QCOMPARE(form.Edit1->text(), QStringLiteral("me@example.com"));
        QVERIFY(form.Panel2->Selected());
    }

    void TheTextBoxHoldsAtMostTenThousandCharacters() {
        TFormUnderTest test("127.0.0.1:9");
        QPlainTextEdit* memo = test.form->Memo1;
        memo->setPlainText(QString(9998, 'a'));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "bcd");
        QCOMPARE(memo->toPlainText(), QString(9998, 'a') + "bc");

        // A paste in the middle keeps what it can and what followed it.
        memo->setPlainText(QString(9990, 'a') + "z");
        memo->moveCursor(QTextCursor::Start);
        memo->insertPlainText("0123456789ABCDEF");
        QCOMPARE(memo->toPlainText(), "012345678" + QString(9990, 'a') + "z");

        memo->setPlainText(QString(10001, 'x'));
        QCOMPARE(memo->toPlainText().size(), 10000);
        memo->setPlainText(QString(10000, 'y'));
        QCOMPARE(memo->toPlainText(), QString(10000, 'y'));
    }

    void EscapeClosesTheForm_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("in the text box") << "Memo1";
        QTest::newRow("on Send") << "BitBtn1";
        QTest::newRow("in the e-mail box") << "Edit1";
    }
    void EscapeClosesTheForm() {
        QFETCH(QString, where);
        TFormUnderTest test("127.0.0.1:9");
        QWidget* control = test.form->findChild<QWidget*>(where);
        QVERIFY(control);
        TypeMessage(test.form->Memo1, {"unsent"});
        QTest::keyClick(control, Qt::Key_Escape);
        DeleteClosedWindows();
        QVERIFY(test.form.isNull());
        QCOMPARE(test.beeps, 0);
        QVERIFY(test.dialogs.shown.empty());
    }

    // ---- The new-version popup ----

    void ThePopupOffersTheVersionAtTheTopRightOfTheWorkArea() {
        TPopupUnderTest test;
        TNewVer& popup = *test.popup;
        QVERIFY(!popup.isVisible());
        QCOMPARE(popup.Label1->text(), QStringLiteral("UPDATE AVAILABLE"));
        QVERIFY(popup.Label1->font().bold());
        QCOMPARE(popup.Label2->text(), QStringLiteral("Click to download Plenquor 2.0"));
        QVERIFY(popup.Label2->font().underline());
        QVERIFY(popup.Label2->wordWrap());
        QVERIFY(!popup.Image1->pixmap().isNull());

        QVERIFY(test.Shown());
        const QRect workArea = popup.screen()->availableGeometry();
        QCOMPARE(popup.size(), QSize(320, 68));
        QCOMPARE(popup.geometry().top(), workArea.top() + 5);
        QCOMPARE(popup.geometry().right(), workArea.right() - 5);
        QCOMPARE(popup.SpeedButton1->size(), QSize(22, 22));
        QCOMPARE(popup.SpeedButton1->geometry().topRight().y() <= 1, true);
        QVERIFY(popup.SpeedButton1->geometry().right() >= popup.width() - 2);
        QVERIFY(popup.rect().contains(popup.Label2->mapTo(&popup, popup.Label2->rect().bottomRight())));
        QVERIFY(popup.Image1->geometry().right() < popup.Label2->mapTo(&popup, QPoint(0, 0)).x());
    }

    void ThePopupHandsTheFocusBackToItsOwner() {
        TPopupUnderTest test;
        test.owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&test.owner));
        QVERIFY(test.Shown());
        QCOMPARE(QApplication::activeWindow(), &test.owner);
    }

    void TheLinkOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://x.example/get" << "https://x.example/get";
        QTest::newRow("http") << "http://x.example/get?v=2" << "http://x.example/get?v=2";
        QTest::newRow("a local file") << "file:///etc/passwd" << kHomePage;
        QTest::newRow("a script") << "javascript:alert(1)" << kHomePage;
        QTest::newRow("none stored") << "" << kHomePage;
    }
    void TheLinkOpensOnlyWebAddresses() {
        QFETCH(QString, downloadUrl);
        QFETCH(QString, opened);
        TPopupUnderTest test(ToU16String(downloadUrl));
        QVERIFY(test.Shown());
        QTest::mouseClick(test.popup->Label2, Qt::LeftButton);
        QCOMPARE(FUrls.opened, QList<QUrl>{QUrl(opened)});
        DeleteClosedWindows();
        QVERIFY2(test.popup.isNull(), "the popup closes after the click");
    }

    void TheCloseButtonClosesWithoutOpening() {
        TPopupUnderTest test;
        QVERIFY(test.Shown());
        QTest::mouseClick(test.popup->SpeedButton1, Qt::LeftButton);
        DeleteClosedWindows();
        QVERIFY(test.popup.isNull());
        QVERIFY(FUrls.opened.isEmpty());
    }

    void ThePopupClosesItselfOnTheEleventhSecond() {
        TPopupUnderTest test;
        QVERIFY(test.Shown());
        test.popup->TimerClose.stop();  // the seconds are the test's
        for (int second = 1; second <= 10; ++second) test.popup->TimerCloseTimer();
        QTest::qWait(0);
        QVERIFY(test.popup);
        QVERIFY(test.popup->isVisible());
        test.popup->TimerCloseTimer();
        QTRY_VERIFY_WITH_TIMEOUT(test.popup.isNull(), 10000);
        QVERIFY(FUrls.opened.isEmpty());
    }

    void TheLinkLightsUpUnderTheMouse() {
        TPopupUnderTest test;
        QVERIFY(test.Shown());
        QLabel* link = test.popup->Label2;
        const QPalette& colours = test.popup->palette();
        QCursor::setPos(link->mapToGlobal(link->rect().center()));
        test.popup->TimerLinkTimer();
        QCOMPARE(link->palette().color(QPalette::WindowText), colours.color(QPalette::Highlight));
        QCursor::setPos(test.popup->mapToGlobal(QPoint(-20, -20)));
        test.popup->TimerLinkTimer();
        QCOMPARE(link->palette().color(QPalette::WindowText), colours.color(QPalette::WindowText));
    }

    void DraggingWithAnyButtonButTheRightOneMovesThePopup() {
        struct Case { Qt::MouseButton button; bool moves; };
        for (const Case c : {Case{Qt::LeftButton, true}, Case{Qt::MiddleButton, true}, Case{Qt::RightButton, false}}) {
            TPopupUnderTest test;
            QVERIFY(test.Shown());
            TNewVer& popup = *test.popup;
            for (QWidget* handle : {static_cast<QWidget*>(&popup), static_cast<QWidget*>(popup.Image1),
                                    static_cast<QWidget*>(popup.Label1), static_cast<QWidget*>(popup.Panel2)}) {
                const QPoint before = popup.pos();
                const QPoint start = handle->mapToGlobal(QPoint(3, 3));
                SendMouse(handle, QEvent::MouseButtonPress, c.button, start);
                SendMouse(handle, QEvent::MouseMove, c.button, start + QPoint(-30, 20));
                SendMouse(handle, QEvent::MouseButtonRelease, c.button, start + QPoint(-30, 20));
                SendMouse(handle, QEvent::MouseMove, c.button, start + QPoint(-90, 90));  // released: no drag
                QCOMPARE(popup.pos(), c.moves ? before + QPoint(-30, 20) : before);
            }
            QVERIFY(FUrls.opened.isEmpty());
        }
    }
};

// For a look at the windows under a real display: the form with "I like
// it!" chosen and a message typed, and the popup, kept open until quit.
// PLENQUOR_SHOW_WEB_WINDOWS=German shows them in German.
int ShowForALook(int argc, char** argv) {
    TPlenquorApplication application(argc, argv);
    TGermanTexts language(qgetenv("PLENQUOR_SHOW_WEB_WINDOWS") == "German");
    TMessageCatcher dialogs;
    auto* form = new TFeedbackForm({.productName = u"Plenquor",
                                    .appTitle = u"Plenquor",
                                    .appVersion = u"1.0",
                                    .serviceHost = "127.0.0.1:9",
                                    .dialogs = &dialogs,
                                    .beep = {}});
    form->show();
    form->Image1MouseDown(Qt::LeftButton);
    form->Memo1->setPlainText("The batch save is fast and the vCard import read all my contacts.\n\n"
                              "A dark theme would be nice.");
    form->Edit1->setText("someone@example.com");
    auto* popup = new TNewVer({.productName = u"Plenquor",
                               .serverVersion = u"2.0",
                               .downloadUrl = u"https://www.zantiv.example/download",
                               .serviceHost = "www.zantiv.example"});
    popup->TimerClose.stop();
    return application.exec();
}

} // namespace plenquor::testing

int main(int argc, char** argv) {
    plenquor::testing::IgnoreProxies();
    if (qEnvironmentVariableIsSet("PLENQUOR_SHOW_WEB_WINDOWS")) return plenquor::testing::ShowForALook(argc, argv);
    return plenquor::testing::RunWindowTests<plenquor::testing::WebWindowsTest>(argc, argv);
}

#include "web_windows_test.moc"
