#include "gui/entry_row_widget.h"

#include "gui/entry_box_widget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace plenquor {
namespace {

constexpr int kRowHeight = 40;
constexpr int kButtonWidth = 75;

} // namespace

TEntryRowWidget::TEntryRowWidget(QWidget* parent) : QWidget(parent) {
    Memo1 = new TEntryBoxWidget;
    ButtonEdit = new QPushButton(QStringLiteral("Edit"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonEdit->setFixedWidth(kButtonWidth);
    ButtonEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    ButtonAdd = new QToolButton;
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonAdd->setText(QStringLiteral("Add"));
    ButtonAdd->setPopupMode(QToolButton::MenuButtonPopup);
    ButtonAdd->setFixedWidth(kButtonWidth);
    ButtonAdd->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // A tool button takes no Tab by default; here it is one of the row's buttons.
    ButtonAdd->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Memo1, 1);
    layout->addWidget(ButtonEdit);
    layout->addWidget(ButtonAdd);
    setMinimumHeight(kRowHeight);
}

} // namespace plenquor
