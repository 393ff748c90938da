#pragma once
// The row above the item list: the entry box, "Edit" and the split button
// "Add" (its drop-down holds the composers).
#include <QWidget>

class QPushButton;
class QToolButton;

namespace plenquor {

class TEntryBoxWidget;

class TEntryRowWidget : public QWidget {
public:
    explicit TEntryRowWidget(QWidget* parent = nullptr);

    TEntryBoxWidget* Memo1;
    QPushButton* ButtonEdit;
    QToolButton* ButtonAdd;
};

} // namespace plenquor
