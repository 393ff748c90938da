#pragma once
// "Customize Output Filename": the file-name template, edited with a live
// preview of the names the first items of the list would receive. Not
// modal; every opening makes a window of its own, which frees itself when
// closed. Only "OK" hands the template on, to be stored.
#include <QDialog>
#include <QLabel>

#include "input/list_item.h"
#include "render/picture_file.h"

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plenquor {

// A keyword of the template, inserted into it by a double-click.
class TKeywordLabel : public QLabel {
    Q_OBJECT
public:
    TKeywordLabel(const QString& keyword, const char* name, QWidget* parent);

signals:
    void DoubleClicked(const QString& keyword);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TFormFilename : public QDialog {
    Q_OBJECT
public:
    // What the window reads from the main window at every edit.
    struct TSources {
        std::function<std::vector<TListItem>()> items;       // the list's first items, in order
        std::vector<std::u16string> columns;                 // of the tables the items came from
        std::function<TPictureFormat()> format;              // the "Output Format:" selector's choice
    };

    // `stored`: the template as stored, possibly empty.
    TFormFilename(const std::u16string& stored, TSources sources, QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Cancel"

signals:
    // "OK": the template as typed, possibly empty.
    void Confirmed(const std::u16string& fileNameTemplate);

private:
    void Edit1Change();
    void InsertKeyword(const QString& keyword);

    TSources FSources;
};

} // namespace plenquor
