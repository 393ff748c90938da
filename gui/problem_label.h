#pragma once
// The line of a dialog that says, in red, why its choices cannot be used;
// hidden while they can.
#include <QLabel>

namespace plenquor {

inline QLabel* MakeProblemLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("ProblemLabel"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00020"));
    label->hide();
    return label;
}

} // namespace plenquor
