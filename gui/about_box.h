#pragma once
// The About box: the product's name and version, the maker's pages and the
// licence, over a background of falling characters. A fresh box for every
// showing; it frees itself when closed.
#include "app/drop_down_rule.h"
#include "app/falling_characters.h"
#include "gui/window_drag.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace plenquor {

class TFormDialogs;

struct TAboutBoxSetup {
    std::u16string productName;
    std::u16string appVersion;
    std::string serviceHost;                // the maker's web host
    std::filesystem::path licenseFolder;    // where "license.txt" is looked for; empty: the program's folder
    TFormDialogs* dialogs = nullptr;        // shows the message boxes; outlives the box
    TDropDownRule::TClock clock;            // empty: the steady clock
};

class TAboutBox : public QDialog {
public:
    static constexpr int kClientWidth = 446, kClientHeight = 374;

    TAboutBox(TAboutBoxSetup setup, QWidget* owner = nullptr);

    // Shows the menu under the button, unless this click is the one that
    // just closed it. Returns when the menu closes.
    void ShowDropDownMenu(QPushButton* button, QMenu* menu);

    void BitBtn1Click();
    void BitBtn2Click();
    void Credits1Click();
    void Howtouninstall1Click();
    void LicensePrivacyPolicy1Click();
    void Label5Click();
    void Image1DblClick();
    void ImageEggDblClick();
    void TimerEggTimer();
    void tmTimerTimer();
    bool Sliding() const { return FSlideTimer.isActive(); }

    QFrame* Panel1;        // the main panel
    QLabel* Image2;        // the maker's logo
    QLabel* Image1;        // the application's icon
    QLabel* Label1;        // name and version
    QPushButton* BitBtn1;  // "OK"
    QPushButton* BitBtn2;  // "Info"
    QLabel* Label5;        // the link to the maker's home page
    QLabel* ImageEgg;      // the hidden picture
    QMenu* PopupMenu1;     // the "Info" menu

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateInfoMenu();
    void HighDPIImageYukle();
    void RestartAnimation();
    void DrawCell(const TFallingCell& cell);
    void OpenAddress(const std::string& address);

    TAboutBoxSetup FSetup;
    TDropDownRule FDropDownRule;
    std::optional<TFallingCharacters> FFalling;
    QImage FCanvas;
    QTimer FAnimationTimer;
    QTimer FSlideTimer;
    TWindowDrag FDrag{this};
};

} // namespace plenquor
