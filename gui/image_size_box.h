#pragma once
// The "Image Size" group: the size mode ("Fixed Size" or "Pixels per
// square") and its fields. Only the fields of the chosen mode are shown.
#include "render/geometry.h"

#include <QGroupBox>

class QLabel;
class QRadioButton;
class QSpinBox;

namespace plenquor {

class TImageSizeBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TImageSizeBox(QWidget* parent = nullptr);

    TSizeMode Mode() const;
    int PixelsPerModule() const;
    int OutputWidth() const;
    int OutputHeight() const;

    // Setting a value that differs from the field's runs its change signal,
    // as typing it would.
    void SetPixelsPerModule(int value);
    void SetOutputWidth(int value);
    void SetOutputHeight(int value);

    QRadioButton* RadioButton1;  // "Fixed Size"
    QRadioButton* RadioButton2;  // "Pixels per square"
    QSpinBox* SpinEdit1;         // pixels per module
    QSpinBox* SpinEdit2;         // width
    QSpinBox* SpinEdit3;         // height

signals:
    void ModeChanged();
    void PixelsPerModuleChanged(int value);
    void WidthChanged(int value);
    void HeightChanged(int value);

private:
    void ShowFieldsOfMode();

    QLabel* FWidthLabel;
    QLabel* FHeightLabel;
};

} // namespace plenquor
