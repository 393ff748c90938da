/*
 * Builds the fixed-height bar below the "Image Size" group: the output-format selector, then a
 * stretch that pushes both save buttons to the right edge. The selector lists the captions of
 * kPictureFormatChoices in table order, so a selector index is a row of that table. The form
 * reaches the three controls through their public pointers, then wires them and adds Button2's
 * drop-down itself.
 */
#include "gui/bottom_bar_widget.h"

#include "app/option_tables.h"
#include "gui/qt_convert.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace plenquor {
namespace {

// Fixed height of the bar; with the form's layout, extra window height never goes here.
constexpr int kBarHeight = 36;

} // namespace

TBottomBarWidget::TBottomBarWidget(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kBarHeight);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Entries keep table order, so selector index i is row i of kPictureFormatChoices.
    for (const auto& choice : kPictureFormatChoices) ComboBox1->addItem(ToQString(choice.caption));
    Button1 = new QPushButton(QStringLiteral("Save single image..."));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QToolButton;
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setText(QStringLiteral("Save all to folder..."));
    // Clicking the body emits clicked, while the arrow opens the menu the form attaches.
    Button2->setPopupMode(QToolButton::MenuButtonPopup);
    // Fills the bar's height vertically.
    Button2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Takes focus from both Tab and a click, so it is reached in the tab order like Button1.
    Button2->setFocusPolicy(Qt::StrongFocus);

    auto* label = new QLabel(QStringLiteral("Output Format:"));
    label->setBuddy(ComboBox1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(label);
    layout->addWidget(ComboBox1);
    layout->addStretch(1);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
}

} // namespace plenquor
