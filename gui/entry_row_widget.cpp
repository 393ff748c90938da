#include "gui/entry_row_widget.h"

#include "gui/entry_box_widget.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace plenquor {
namespace {

constexpr int kRowHeight = 40;
constexpr int kButtonWidth = 75;

// The height nearest `about` at which the box shows whole lines, at least
// two: a line cut in half reads as a fault.
int WholeLinesHeight(const QPlainTextEdit& box, int about) {
    const int chrome = 2 * box.frameWidth() + 2 * qRound(box.document()->documentMargin());
    const int line = box.fontMetrics().lineSpacing();
    const int lines = std::max(2, (about - chrome + line / 2) / line);
    return chrome + lines * line;
}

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
    setMinimumHeight(WholeLinesHeight(*Memo1, kRowHeight));
}

} // namespace plenquor
