#pragma once
// The bar at the bottom: "Output Format:" with its selector, "Save single
// image..." and the split button "Save all to folder..." (its drop-down
// holds the file-name template).
#include <QWidget>

class QComboBox;
class QPushButton;
class QToolButton;

namespace plenquor {

class TBottomBarWidget : public QWidget {
public:
    explicit TBottomBarWidget(QWidget* parent = nullptr);

    QComboBox* ComboBox1;  // the output format
    QPushButton* Button1;  // "Save single image..."
    QToolButton* Button2;  // "Save all to folder..."
};

} // namespace plenquor
