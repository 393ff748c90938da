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
#include <QTimer>
#include <QToolButton>


namespace plenquor::testing {


namespace {

namespace fs = std::filesystem;

// The address the popup's link opens instead of the stored download address whenever that one is
// not an http or https address, as the rows of TheLinkOpensOnlyWebAddresses expect.
const char* const kHomePage = "https://www.zantiv.example/";

// The service's host: the form adds the path of the feedback service.
template <typename Server>
std::string HostOf(const Server& service) {
    // Templated so TLoopbackServer and THeldLoopbackServer both fit, since tests pass either one.
    // The empty path asks for the server's address alone.
    return service.Address("");
}

// A host where nobody listens any more.
std::string DeadHost() {
    // The server lives only until the return, so its address is read while it still listens and
    // handed out after it has gone; the "nobody listening" row posts to it.
    const TLoopbackServer gone(TLoopbackAnswer{});
    return HostOf(gone);
}

// Each line is typed as key presses, with Return pressed between lines but not after the last. So
// {"a", "b"} gives "a\nb", an empty list types nothing, and a trailing "" ends the text with a
// line break.
void TypeMessage(QPlainTextEdit* memo, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, lines[i]);
    }
}

// Message boxes caught, and a question answered as the test says.
class TAnsweringCatcher : public TMessageCatcher {
public:
    // The answer given to Question boxes only. Tests set No to keep the form open and Yes, the
    // default, to let it close.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QMessageBox::StandardButton ShowMessageDialog(QWidget* owner, const QString& message, QMessageBox::Icon kind,
                                                  QMessageBox::StandardButtons buttons, const QString& caption,
                                                  const QStringList& captions) override {
        // The box is recorded in shown through the base catcher before any answer is returned, so
        // questions are counted alongside outcome boxes.
        TMessageCatcher::ShowMessageDialog(owner, message, kind, buttons, caption, captions);
        // Any box other than a question reports Ok, whatever buttons were asked for.
        return kind == QMessageBox::Question ? answer : QMessageBox::Ok;
    }
};

// A form as the tests use it, with the beeps counted instead of heard; it
// trusts the certificate of the tests' services.
struct TFormUnderTest {
    // The form is given a pointer to this catcher. The destructor deletes the form before any
    // member is destroyed, so the catcher is still there while the form is torn down.
    TAnsweringCatcher dialogs;
    // Raised by the beep callback, which captures this. The count therefore belongs to this object
    // for as long as the form lives.
    int beeps = 0;
    // A QPointer becomes null when the form deletes itself after closing. Tests read isNull() to
    // learn that the form freed itself, and the destructor's delete of a null pointer then does
    // nothing.
    QPointer<TFeedbackForm> form;

    // The authorities stay empty unless a test passes FTls.Authorities(). The plain, untrusted and
    // dead-host rows depend on that to leave the service unproven.
    explicit TFormUnderTest(const std::string& host, std::string authorities = {}) {
        form = new TFeedbackForm({.productName = u"Plenquor",
                                  .appTitle = u"Plenquor QR",
                                  .appVersion = u"1.0",
                                  .serviceHost = host,
                                  .dialogs = &dialogs,
                                  .beep = [this] { ++beeps; },
                                  .certificateAuthorities = std::move(authorities)});
        // Shown at once and the pending events run, so geometry, focus and clicks in the test act
        // on a laid-out, visible window.
        form->show();
        QApplication::processEvents();
    }
    // The message box that tells how the post went, once the answer is in.
    bool Answered() {
        // Runs the event loop for up to 30000 ms until a box is caught. The post's answer arrives
        // off the window's thread and needs these events to reach the form. Returns false on a
        // timeout.
        return QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 30000);
    }
    // If the form already closed and freed itself, data() is null and the delete does nothing.
    ~TFormUnderTest() { delete form.data(); }
};

// "Send" with a message typed: the post is in flight.
void SendMessage(TFeedbackForm& form, const QString& message) {
    // Only starts the post; nothing here waits for the answer. Callers wait on the server's
    // Bodies() or on Answered().
    TypeMessage(form.Memo1, {message});
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
}

// The one failure text every undelivered row expects, whether the service refused, could not prove
// itself or was not there.
const QString kNotDelivered =
    QStringLiteral("Something went wrong. Your feedback could not be delivered.\n\nPlease try again later.");

struct TPopupUnderTest {
    // A real 200×100 shown window, passed to the popup as its owner. The focus test checks that it
    // stays the active window.
    QWidget owner;
    QPointer<TNewVer> popup;

    // The default is an https address, so tests that are not about the link still get an address
    // that opens as stored.
    explicit TPopupUnderTest(std::u16string downloadUrl = u"https://x.example/get") {
        owner.resize(200, 100);
        owner.show();
        // Construction alone leaves the popup hidden; the first popup test checks this before
        // calling Shown().
        popup = new TNewVer({.productName = u"Plenquor",
                             .serverVersion = u"2.0",
                             .downloadUrl = std::move(downloadUrl),
                             .serviceHost = "www.zantiv.example",
                             .owner = &owner});
    }
    // Shown as the first tick of its start timer shows it, once its
    // animation has run.
    bool Shown() {
        // Calls the start timer's handler directly, so the test chooses when the popup appears.
        // The wait then ends only once it is visible at its full 320×68, the size its animation
        // ends on.
        popup->TimerStartTimer();
        return QTest::qWaitFor([&] { return popup->isVisible() && popup->size() == QSize(320, 68); });
    }
    // The popup frees itself when it closes, leaving this delete acting on null in those tests.
    ~TPopupUnderTest() { delete popup.data(); }
};

// A panel's ground as it is drawn, away from its frame, picture and caption.
QColor PanelGround(TTogglePanel* panel) {
    // grab() renders the panel into a pixmap, so the colour is the one actually painted for the
    // current selection. The point (width − 8, 6) is compared against the palette's Highlight or
    // Button.
    return panel->grab().toImage().pixelColor(panel->width() - 8, 6);
}

// Loads the German texts for the test's lifetime, the English ones afterwards.
class TGermanTexts {
public:
    explicit TGermanTexts(bool active) : FActive(active) {
        // The German file is read from the data folder of the source tree, so the test does not
        // depend on an installed copy.
        if (FActive) ActiveTranslation().LoadLanguage(fs::path(PLENQUOR_SOURCE_DIR) / "data", u"German.lang.txt", 1033);
    }
    ~TGermanTexts() {
        // Loading with an empty file name from an empty temporary folder finds no language file.
        // The tests rely on this to bring the built-in English texts back for the next test.
        if (FActive) ActiveTranslation().LoadLanguage(FNoLanguages.path(), u"", 1033);
    }

private:
    bool FActive;
    // Created with the object and removed only after the destructor body has run, so the folder
    // exists for the load there.
    TempFolder FNoLanguages;
};

} // namespace

// Each private slot is a test. Qt Test runs init() before each one, and every slot ending in _data
// feeds its namesake one row at a time.
class WebWindowsTest : public QObject {
    Q_OBJECT
    TUrlCatcher FUrls;
    // Identity() goes to a server to make it speak HTTPS, and Authorities() goes to the form to
    // trust it. A row given only one of the two ends up not trusted.
    TTrustedTls FTls;  // the certificate of the stand-in service

private slots:
    // Cleared before every test, so each one sees only the URLs opened by its own clicks.
    void init() { FUrls.opened.clear(); }

    // ---- The feedback form ----

    void TheFormShowsItsTextsInTheLanguageInForce_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("texts");
        // No language is loaded in this row, so the form shows its built-in texts.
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
        // The order is the window title, the two panels' texts, the three labels and then the
        // button.
        QCOMPARE((QStringList{form.windowTitle(), form.Panel1->Text(), form.Panel2->Text(), form.Label1->text(),
                              form.Label2->text(), form.Label3->text(), form.BitBtn1->text()}),
                 texts);
        // Only the question label is bold; the prompt above it stays in the normal weight.
        QVERIFY(form.Label2->font().bold());
        QVERIFY(!form.Label1->font().bold());
        // The e-mail row fits beside "Send" in either language.
        QVERIFY(form.Label3->geometry().right() < form.Edit1->x());
        QVERIFY(form.Edit1->geometry().right() < form.BitBtn1->x());
        QVERIFY(form.Edit1->width() >= 150);
        // The label is never narrower than its size hint, so its text is not cut off in either
        // language.
        QVERIFY(form.Label3->width() >= form.Label3->sizeHint().width());
    }

    void TheFormHasItsFixedSizeInTheMiddleOfTheScreen() {
        // The host is never posted to here; it only fills the constructor.
        TFormUnderTest test("127.0.0.1:9");
        QCOMPARE(test.form->size(), QSize(525, 326));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(test.form->minimumSize(), test.form->maximumSize());
        const QRect workArea = QApplication::primaryScreen()->availableGeometry();
        // Within what the window frame may add.
        const QPoint offCentre = test.form->geometry().center() - workArea.center();
        // Allows up to 3 pixels off centre each way. The message prints the offset when the check
        // fails.
        QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3,
                 qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QCOMPARE(test.form->Edit1->maxLength(), 100);
        // Everything lies inside the window.
        for (QWidget* control : test.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are checked. Their geometry is in the form's coordinates, which
            // is why it is compared against rect().
            QVERIFY2(test.form->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
    }

    // A string of presses: L/R the left or right panel, l/r its picture,
    // M the right mouse button on the left panel.
    void AtMostOnePanelIsSelected_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        // Worked example for "LRr": L selects the left panel, R selects the right one and clears
        // the left, and r clicks the right picture, which clears the selected right panel, leaving
        // neither.
        QTest::newRow("none") << "" << false << false;
        QTest::newRow("left panel") << "L" << true << false;
        QTest::newRow("left picture") << "l" << true << false;
        // A right-button click does not select anything.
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
        // Characters other than the five known ones are skipped by the switch.
        for (const QChar press : presses) {
            switch (press.unicode()) {
            case 'L': QTest::mouseClick(form.Panel1, Qt::LeftButton); break;
            case 'R': QTest::mouseClick(form.Panel2, Qt::LeftButton); break;
            case 'l': QTest::mouseClick(form.Panel1->Picture, Qt::LeftButton); break;
            case 'r': QTest::mouseClick(form.Panel2->Picture, Qt::LeftButton); break;
            case 'M': QTest::mouseClick(form.Panel1, Qt::RightButton); break;
            }
        }
        // A selected panel is drawn with the Highlight ground, a sunken frame and a
        // HighlightedText caption; an unselected one uses Button, a raised frame and WindowText.
        // Only Panel1's caption is compared.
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
        // This types "   ", Return, "\t ", Return: nothing but blanks and line breaks, which still
        // count as an empty message.
        QTest::newRow("blanks and line breaks") << QStringList{"   ", "\t ", ""};
    }
    void AnEmptyMessageOnlyBeeps() {
        QFETCH(QStringList, lines);
        // The service would accept a post, so the empty Bodies() afterwards shows the form never
        // sent anything, not that the post failed.
        const TLoopbackServer service(TLoopbackAnswer{.body = "OK"});
        TFormUnderTest test(HostOf(service));
        TFeedbackForm& form = *test.form;
        // Choosing a panel and giving a valid address show that neither counts as content; only
        // the message text does.
        QTest::mouseClick(form.Panel1, Qt::LeftButton);
        TypeMessage(form.Memo1, lines);
        form.Edit1->setText("a@b.cd");
        // Focus starts in the e-mail box, so the later check that it is in the text box shows the
        // form moved it there.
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
        // Each row breaks a different rule of the address check: a missing dot after @, a blank, a
        // trailing '-' and a second '@'.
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
        // Focus is moved away from the e-mail box first, so finding it back there shows the form
        // returned it.
        form.Memo1->setFocus();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].message, QStringLiteral("Invalid e-mail address!"));
        QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("Failure"));
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Critical);
        QCOMPARE(form.focusWidget(), form.Edit1);
        QVERIFY(service.Bodies().empty());
        // A refused address is reported by a box rather than a beep.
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
        // Worked example: the typed lines "  Great tool,", "thanks!  ", "" arrive as "Great tool,"
        // CR LF "thanks!", so outer blanks and the empty last line are dropped. The chosen panel's
        // text comes first, joined by a lone %0D, and everything is form-encoded, with spaces as +
        // and '!' as %21.
        QTest::newRow("like, with an address")
            << false << "L" << "a.b@example.com" << "OK"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=I+like+it%21%0DGreat+tool%2C%0D%0Athanks%21"
               "&email=a.b%40example.com"
            << "Success" << english;
        // An answer of OK with blanks and line breaks around it still counts as accepted. An empty
        // address leaves out the email field entirely.
        QTest::newRow("dislike, no address field")
            << false << "R" << "" << "\r\n OK \r\n"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=I+dislike+it%21%0DGreat+tool%2C%0D%0Athanks%21"
            << "Success" << english;
        // With no panel chosen, no panel text is sent. The blanks around the address are trimmed,
        // and '+' and '@' are encoded as %2B and %40.
        QTest::newRow("no panel, blanks around the address")
            << false << "" << "  x_y+z@mail-host.example.org  " << "OK"
            << "cmd=feedback&appname=Plenquor+QR&version=1.0&feedback=Great+tool%2C%0D%0Athanks%21"
               "&email=x_y%2Bz%40mail-host.example.org"
            << "Success" << english;
        // Under German texts the panel's English text is sent first, with the German one in
        // parentheses and percent-encoded as UTF-8. The outcome box itself is in German.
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
        // Given FTls.Identity() the server speaks HTTPS, and the form trusts it through the
        // authorities passed on the next line.
        const TLoopbackServer service(TLoopbackAnswer{.body = answer.toStdString()}, FTls.Identity());
        TFormUnderTest test(HostOf(service), FTls.Authorities());
        TFeedbackForm& form = *test.form;
        if (panel == "L") QTest::mouseClick(form.Panel1, Qt::LeftButton);
        if (panel == "R") QTest::mouseClick(form.Panel2, Qt::LeftButton);
        TypeMessage(form.Memo1, {"  Great tool,", "thanks!  ", ""});
        QTest::keyClicks(form.Edit1, email);
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QVERIFY(test.Answered());

        const std::vector<std::string> bodies = service.Bodies();
        QCOMPARE(bodies.size(), size_t(1));
        QCOMPARE(QString::fromStdString(bodies[0]), body);
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].caption, caption);
        QCOMPARE(test.dialogs.shown[0].message, message);
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Information);
        // The busy cursor set while sending must be gone once the answer has been handled.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        DeleteClosedWindows();
        // After DeleteClosedWindows, a null QPointer shows the form was freed and not just hidden.
        QVERIFY2(test.form.isNull(), "the form closes and frees itself");
    }

    // Over HTTPS with a verified certificate or not at all: a service that
    // speaks plain HTTP or cannot prove who it is gets nothing.
    void UndeliveredFeedbackStaysInTheForm_data() {
        QTest::addColumn<QString>("service");  // trusted, plain, untrusted or none
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("reached");
        // In these two rows the post reaches the service, but the answer is refused. "OK then"
        // shows that OK must stand alone, apart from the blanks the accepted rows allow.
        QTest::newRow("the service says NO") << "trusted" << "NO" << 1;
        QTest::newRow("OK inside a longer answer") << "trusted" << "OK then" << 1;
        // A null identity gives a plain-HTTP server, and zero reached bodies show that the form
        // sends it nothing.
        QTest::newRow("a service over plain HTTP") << "plain" << "OK" << 0;
        // Here the server has the test certificate, but the form is given no authorities, so the
        // certificate cannot be verified.
        QTest::newRow("a certificate no trusted authority signed") << "untrusted" << "OK" << 0;
        QTest::newRow("nobody listening") << "none" << "OK" << 0;
    }
    void UndeliveredFeedbackStaysInTheForm() {
        QFETCH(QString, service);
        QFETCH(QString, answer);
        QFETCH(int, reached);
        // The column picks the server's identity, the host (a live server or DeadHost()) and
        // whether the form gets FTls.Authorities(); only the trusted row has all three.
        const TLoopbackServer server(TLoopbackAnswer{.body = answer.toStdString()},
                                     service == "plain" ? nullptr : FTls.Identity());
        TFormUnderTest test(service == "none" ? DeadHost() : HostOf(server),
                            service == "trusted" ? FTls.Authorities() : std::string());
        TFeedbackForm& form = *test.form;
        QTest::mouseClick(form.Panel2, Qt::LeftButton);
        TypeMessage(form.Memo1, {"It crashed.", "Twice."});
        QTest::keyClicks(form.Edit1, "me@example.com");
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QVERIFY(test.Answered());

        QCOMPARE(int(server.Bodies().size()), reached);
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("Failure"));
        QCOMPARE(test.dialogs.shown[0].message, kNotDelivered);
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Critical);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        DeleteClosedWindows();
        QVERIFY(!test.form.isNull());
        QVERIFY(form.isVisible());
        // After a failure the message, address and chosen panel are all kept exactly as typed,
        // line break included.
        QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("It crashed.\nTwice."));
        QCOMPARE(form.Edit1->text(), QStringLiteral("me@example.com"));
        QVERIFY(form.Panel2->Selected());
        // And it can be sent again.
        QVERIFY(form.BitBtn1->isEnabled());
        QVERIFY(!form.Memo1->isReadOnly());
    }

    // The post runs off the window's thread: the window goes on answering,
    // shows that it is busy, and cannot send the same message twice.
    void WhileSendingTheFormAnswersAndCannotSendAgain() {
        // The held server keeps its answer back until Release(), so the form stays in its sending
        // state for as long as the test needs.
        THeldLoopbackServer service(TLoopbackAnswer{.body = "OK"}, FTls.Identity());
        TFormUnderTest test(HostOf(service), FTls.Authorities());
        TFeedbackForm& form = *test.form;
        SendMessage(form, "Twice?");
        // Waiting until the body has arrived makes sure the post is really in flight before the
        // sending state is checked.
        QTRY_COMPARE_WITH_TIMEOUT(service.Bodies().size(), size_t(1), 30000);

        bool ticked = false;
        // A zero-delay timer on the form only fires if the window's event loop keeps running while
        // the post waits.
        QTimer::singleShot(0, &form, [&] { ticked = true; });
        QTRY_VERIFY(ticked);
        QTest::mouseClick(form.Panel1, Qt::LeftButton);
        // The panel does not change, because the chosen panel is part of what is being sent.
        QVERIFY2(!form.Panel1->Selected(), "what is being sent stays as it is");
        QVERIFY(!form.BitBtn1->isEnabled());
        QVERIFY(form.Memo1->isReadOnly());
        QVERIFY(form.Edit1->isReadOnly());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // Mouse, a direct call and the space key each try to send again; the single body and
        // single box checked later show that none of them posted.
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        form.BitBtn1Click();  // however it is reached
        QTest::keyClick(form.BitBtn1, Qt::Key_Space);

        service.Release();
        QVERIFY(test.Answered());
        QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("Success"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Gives a second post and its box time to show up if one had been started; there must
        // still be exactly one of each.
        QTest::qWait(300);  // room for a second post, if there were one
        QCOMPARE(service.Bodies().size(), size_t(1));
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        DeleteClosedWindows();
        QVERIFY(test.form.isNull());
    }

    void ClosingWhileSendingAbandonsThePost() {
        THeldLoopbackServer service(TLoopbackAnswer{.body = "OK"}, FTls.Identity());
        TFormUnderTest test(HostOf(service), FTls.Authorities());
        SendMessage(*test.form, "Never mind.");
        QTRY_COMPARE_WITH_TIMEOUT(service.Bodies().size(), size_t(1), 30000);
        // Yes is set even though it is the default, so the test reads on its own.
        test.dialogs.answer = QMessageBox::Yes;
        // With text typed, Escape asks first, and the Yes answer lets the form close while the
        // post is still held.
        QTest::keyClick(test.form->Memo1, Qt::Key_Escape);
        DeleteClosedWindows();
        QVERIFY(test.form.isNull());
        // The busy cursor is gone as soon as the form closes, before the held answer has been
        // released.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        service.Release();
        QTest::qWait(300);  // room for an outcome box, if one were still to come
        // After release no outcome box comes, so the question stays the only box: the answer to
        // the abandoned post reaches no form.
        QCOMPARE(test.dialogs.shown.size(), size_t(1));
        QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Question);
    }

    void TheTextBoxHoldsAtMostTenThousandCharacters() {
        TFormUnderTest test("127.0.0.1:9");
        QPlainTextEdit* memo = test.form->Memo1;
        memo->setPlainText(QString(9998, 'a'));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "bcd");
        // Worked example: 9998 characters plus "bcd" reaches the 10000 limit after "bc", so the
        // "d" is dropped.
        QCOMPARE(memo->toPlainText(), QString(9998, 'a') + "bc");

        // A paste in the middle keeps what it can and what followed it.
        memo->setPlainText(QString(9990, 'a') + "z");
        memo->moveCursor(QTextCursor::Start);
        memo->insertPlainText("0123456789ABCDEF");
        // 9991 characters leave room for 9. Of the 16 pasted only "012345678" goes in, and the
        // text after the cursor stays whole.
        QCOMPARE(memo->toPlainText(), "012345678" + QString(9990, 'a') + "z");

        memo->setPlainText(QString(10001, 'x'));
        // Text set from code is cut to 10000 as well, while exactly 10000 is kept unchanged on the
        // next lines.
        QCOMPARE(memo->toPlainText().size(), 10000);
        memo->setPlainText(QString(10000, 'y'));
        QCOMPARE(memo->toPlainText(), QString(10000, 'y'));
    }

    void EscapeAsksBeforeThrowingTheTextAway_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("discard");  // the answer to the question
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing typed: no question") << "Memo1" << QStringList{} << false << false << true;
        // Blanks and line breaks count as nothing typed, so Escape closes without asking.
        QTest::newRow("only blanks: no question") << "Memo1" << QStringList{"  ", ""} << false << false << true;
        QTest::newRow("in the text box, discarded") << "Memo1" << QStringList{"unsent"} << true << true << true;
        QTest::newRow("in the text box, kept") << "Memo1" << QStringList{"unsent"} << false << true << false;
        QTest::newRow("on Send, discarded") << "BitBtn1" << QStringList{"unsent"} << true << true << true;
        QTest::newRow("on Send, kept") << "BitBtn1" << QStringList{"unsent"} << false << true << false;
        QTest::newRow("in the e-mail box, discarded") << "Edit1" << QStringList{"unsent"} << true << true << true;
        QTest::newRow("in the e-mail box, kept") << "Edit1" << QStringList{"unsent"} << false << true << false;
        // Escape on a panel is tried only with the kept answer; the form must stay open.
        QTest::newRow("on a panel, kept") << "Panel1" << QStringList{"unsent"} << false << true << false;
    }
    void EscapeAsksBeforeThrowingTheTextAway() {
        QFETCH(QString, where);
        QFETCH(QStringList, typed);
        QFETCH(bool, discard);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        TFormUnderTest test("127.0.0.1:9");
        test.dialogs.answer = discard ? QMessageBox::Yes : QMessageBox::No;
        // The lookup goes by object name, so each control's object name must match its member name
        // or QVERIFY fails.
        QWidget* control = test.form->findChild<QWidget*>(where);
        QVERIFY(control);
        TypeMessage(test.form->Memo1, typed);
        // Escape is sent to the named control itself, so the question must come up from whichever
        // control holds the keyboard.
        QTest::keyClick(control, Qt::Key_Escape);
        DeleteClosedWindows();
        QCOMPARE(test.form.isNull(), closes);
        QCOMPARE(test.dialogs.shown.size(), size_t(asked ? 1 : 0));
        if (asked) {
            QCOMPARE(test.dialogs.shown[0].kind, QMessageBox::Question);
            QCOMPARE(test.dialogs.shown[0].caption, QStringLiteral("Confirmation"));
            QCOMPARE(test.dialogs.shown[0].message, QStringLiteral("Discard the feedback you have written?"));
        }
        // A kept message is left exactly as typed, with its lines joined by '\n'.
        if (!closes) QCOMPARE(test.form->Memo1->toPlainText(), typed.join('\n'));
        // Closing, and the question before it, never beep.
        QCOMPARE(test.beeps, 0);
    }

    void ClosingTheWindowAsksToo() {
        TFormUnderTest test("127.0.0.1:9");
        test.dialogs.answer = QMessageBox::No;
        TypeMessage(test.form->Memo1, {"unsent"});
        // close() returns false while the question is answered No, and the window stays shown.
        QVERIFY(!test.form->close());
        QVERIFY(test.form->isVisible());
        test.dialogs.answer = QMessageBox::Yes;
        QVERIFY(test.form->close());
        DeleteClosedWindows();
        QVERIFY(test.form.isNull());
        // Two questions were asked, one for each call to close().
        QCOMPARE(test.dialogs.shown.size(), size_t(2));
    }

    // ---- The new-version popup ----

    void ThePopupOffersTheVersionAtTheTopRightOfTheWorkArea() {
        TPopupUnderTest test;
        TNewVer& popup = *test.popup;
        // The popup stays hidden until its start timer shows it.
        QVERIFY(!popup.isVisible());
        QCOMPARE(popup.Label1->text(), QStringLiteral("UPDATE AVAILABLE"));
        QVERIFY(popup.Label1->font().bold());
        // The version never wraps onto a line of its own.
        QCOMPARE(popup.Label2->text(), QStringLiteral("Click to download Plenquor\u00A02.0"));
        QVERIFY(popup.Label2->font().underline());
        QVERIFY(popup.Label2->wordWrap());
        QVERIFY(!popup.Image1->pixmap().isNull());

        QVERIFY(test.Shown());
        // The work area is taken from the popup's own screen, and the popup must sit 5 pixels in
        // from its top and right edges.
        const QRect workArea = popup.screen()->availableGeometry();
        QCOMPARE(popup.size(), QSize(320, 68));
        QCOMPARE(popup.geometry().top(), workArea.top() + 5);
        QCOMPARE(popup.geometry().right(), workArea.right() - 5);
        QCOMPARE(popup.SpeedButton1->size(), QSize(22, 22));
        // The 22×22 close button sits in the top-right corner, within 1 pixel of the top and 2 of
        // the right edge.
        QCOMPARE(popup.SpeedButton1->geometry().topRight().y() <= 1, true);
        QVERIFY(popup.SpeedButton1->geometry().right() >= popup.width() - 2);
        // The whole link label lies inside the popup, with the picture wholly to its left.
        QVERIFY(popup.rect().contains(popup.Label2->mapTo(&popup, popup.Label2->rect().bottomRight())));
        QVERIFY(popup.Image1->geometry().right() < popup.Label2->mapTo(&popup, QPoint(0, 0)).x());
    }

    void ThePopupHandsTheFocusBackToItsOwner() {
        TPopupUnderTest test;
        // The owner is made active and waited for before the popup shows, so an owner still active
        // afterwards shows the popup did not take activation.
        test.owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&test.owner));
        QVERIFY(test.Shown());
        QCOMPARE(QApplication::activeWindow(), &test.owner);
    }

    void TheLinkOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("opened");
        // http and https addresses are opened exactly as stored, query included. Any other scheme,
        // or an empty address, opens kHomePage instead.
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
        // Exactly one URL must be opened per click.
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
        // The close timer is stopped, so the only ticks are the calls the test makes below.
        test.popup->TimerClose.stop();  // the seconds are the test's
        for (int second = 1; second <= 10; ++second) test.popup->TimerCloseTimer();
        // Runs the pending events, so a close queued by the tenth tick would already have taken
        // effect before the checks.
        QTest::qWait(0);
        QVERIFY(test.popup);
        QVERIFY(test.popup->isVisible());
        test.popup->TimerCloseTimer();
        // The eleventh tick closes the popup. The wait of up to 10 s lets it close and free
        // itself.
        QTRY_VERIFY_WITH_TIMEOUT(test.popup.isNull(), 10000);
        QVERIFY(FUrls.opened.isEmpty());
    }

    void TheLinkLightsUpUnderTheMouse() {
        TPopupUnderTest test;
        QVERIFY(test.Shown());
        QLabel* link = test.popup->Label2;
        const QPalette& colours = test.popup->palette();
        // The cursor is put over the link and the link timer's handler is called directly instead
        // of waiting for its tick.
        QCursor::setPos(link->mapToGlobal(link->rect().center()));
        test.popup->TimerLinkTimer();
        QCOMPARE(link->palette().color(QPalette::WindowText), colours.color(QPalette::Highlight));
        // (-20, -20) from the popup's corner lies outside it, so the link returns to the normal
        // text colour.
        QCursor::setPos(test.popup->mapToGlobal(QPoint(-20, -20)));
        test.popup->TimerLinkTimer();
        QCOMPARE(link->palette().color(QPalette::WindowText), colours.color(QPalette::WindowText));
    }

    void DraggingWithAnyButtonButTheRightOneMovesThePopup() {
        struct Case { Qt::MouseButton button; bool moves; };
        // A fresh popup is made for each button, so one button's moves do not carry into the next
        // case.
        for (const Case c : {Case{Qt::LeftButton, true}, Case{Qt::MiddleButton, true}, Case{Qt::RightButton, false}}) {
            TPopupUnderTest test;
            QVERIFY(test.Shown());
            TNewVer& popup = *test.popup;
            // The popup and three of its children are dragged in turn. Each one's expected
            // position is measured from before, so moves build up across handles.
            for (QWidget* handle : {static_cast<QWidget*>(&popup), static_cast<QWidget*>(popup.Image1),
                                    static_cast<QWidget*>(popup.Label1), static_cast<QWidget*>(popup.Panel2)}) {
                const QPoint before = popup.pos();
                const QPoint start = handle->mapToGlobal(QPoint(3, 3));
                // Press, move by (-30, 20) and release; the move after the release must not carry
                // the popup any further.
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
// PLENQUOR_SHOW_WEB_WINDOWS=German shows them in German, =Sending shows the
// form sending to a service that never answers.
int ShowForALook(int argc, char** argv) {
    TPlenquorApplication application(argc, argv);
    const QByteArray look = qgetenv("PLENQUOR_SHOW_WEB_WINDOWS");
    TGermanTexts language(look == "German");
    // The form is pointed at a server that never answers, so in the "Sending" look it stays busy.
    const TSilentServer silent;
    TMessageCatcher dialogs;
    auto* form = new TFeedbackForm({.productName = u"Plenquor",
                                    .appTitle = u"Plenquor",
                                    .appVersion = u"1.0",
                                    .serviceHost = silent.Address(""),
                                    .dialogs = &dialogs,
                                    .beep = {}});
    form->show();
    form->Image1MouseDown(Qt::LeftButton);
    form->Memo1->setPlainText("The batch save is fast and the vCard import read all my contacts.\n\n"
                              "A dark theme would be nice.");
    form->Edit1->setText("someone@example.com");
    // Sending is started only for the "Sending" look; otherwise the form is just shown filled in.
    if (look == "Sending") form->BitBtn1Click();
    // Given no owner, unlike in the tests.
    auto* popup = new TNewVer({.productName = u"Plenquor",
                               .serverVersion = u"2.0",
                               .downloadUrl = u"https://www.zantiv.example/download",
                               .serviceHost = "www.zantiv.example"});
    // The close timer is stopped so the popup stays open until the application quits.
    popup->TimerClose.stop();
    return application.exec();
}

} // namespace plenquor::testing

int main(int argc, char** argv) {
    // Called before either path, so both the look and the tests run with proxies ignored.
    plenquor::testing::IgnoreProxies();
    // Setting the variable, to any value, runs the look instead of the tests; only "German" and
    // "Sending" change what it shows.
    if (qEnvironmentVariableIsSet("PLENQUOR_SHOW_WEB_WINDOWS")) return plenquor::testing::ShowForALook(argc, argv);
    return plenquor::testing::RunWindowTests<plenquor::testing::WebWindowsTest>(argc, argv);
}

#include "web_windows_test.moc"
