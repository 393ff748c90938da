#pragma once
// Stand-ins for what the windows hand to the desktop in a test: the
// addresses they open and the message boxes they show.
#include "gui/form_dialogs_box.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <vector>

namespace plenquor::testing {

// Catches every web, file and script address opened through the desktop
// while it lives, so no browser or editor starts from a test.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    TUrlCatcher();
    ~TUrlCatcher() override;
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

struct TShownMessage {
    QString caption, message;
    QMessageBox::Icon kind;
};

// Remembers the message boxes instead of showing them; each is answered OK.
class TMessageCatcher : public TFormDialogs {
public:
    std::vector<TShownMessage> shown;
    QMessageBox::StandardButton ShowMessageDialog(QWidget*, const QString& message, QMessageBox::Icon kind,
                                                  QMessageBox::StandardButtons, const QString& caption,
                                                  const QStringList&) override {
        shown.push_back({caption, message, kind});
        return QMessageBox::Ok;
    }
};

} // namespace plenquor::testing
