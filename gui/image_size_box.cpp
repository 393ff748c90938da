/*
 * Builds the "Image Size" group: two radio buttons pick the size mode, and three spin boxes hold
 * its values. ShowFieldsOfMode shows only the fields of the chosen mode: width and height, or
 * pixels per module. Each mode switch runs ShowFieldsOfMode before ModeChanged goes out, so a
 * listener that reads Mode() finds the shown fields already matching. Each spin box's value change
 * is passed on as one of the group's own signals, so listeners never deal with the fields
 * themselves.
 */
#include "gui/image_size_box.h"

#include "render/look_defaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace plenquor {
namespace {

// Every field of the group is made here. The range is set before the value, so the value is held
// within the right range.
QSpinBox* MakeField(QWidget* parent, const char* name, int minimum, int maximum, int value) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(minimum, maximum);
    field->setValue(value);
    field->setMinimumWidth(90);
    return field;
}

} // namespace

TImageSizeBox::TImageSizeBox(QWidget* parent) : QGroupBox(QStringLiteral("Image Size"), parent) {
    setObjectName(QStringLiteral("GroupBox1"));
    constexpr int kAny = std::numeric_limits<int>::max();
    RadioButton1 = new QRadioButton(QStringLiteral("Fixed Size"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Pixels per square"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    SpinEdit1 = MakeField(this, "SpinEdit1", look::kMinPixelsPerModule, look::kMaxPixelsPerModule, look::kPixelsPerModule);
    SpinEdit2 = MakeField(this, "SpinEdit2", -kAny - 1, kAny, look::kWidth);
    SpinEdit3 = MakeField(this, "SpinEdit3", -kAny - 1, kAny, look::kHeight);
    FWidthLabel = new QLabel(QStringLiteral("Width:"), this);
    FHeightLabel = new QLabel(QStringLiteral("Height:"), this);
    // A new group starts in "Fixed Size"; ShowFieldsOfMode below reads this button to pick the
    // visible fields.
    RadioButton1->setChecked(true);

    auto* modes = new QVBoxLayout;
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    auto* fields = new QHBoxLayout;
    fields->addWidget(FWidthLabel);
    fields->addWidget(SpinEdit2);
    fields->addSpacing(12);
    fields->addWidget(FHeightLabel);
    fields->addWidget(SpinEdit3);
    fields->addWidget(SpinEdit1);
    fields->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(modes);
    layout->addSpacing(16);
    layout->addLayout(fields, 1);
    ShowFieldsOfMode();

    // Toggled rather than clicked, so the arrow keys change the mode too.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        // A switch toggles both buttons, one off and one on. Only the one turned on goes further,
        // so ModeChanged runs once per switch and not twice.
        if (!checked) return;
        ShowFieldsOfMode();
        emit ModeChanged();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (!checked) return;
        ShowFieldsOfMode();
        emit ModeChanged();
    });
    // Each field's change is passed on unchanged as the group's signal for that value.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TImageSizeBox::PixelsPerModuleChanged);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TImageSizeBox::WidthChanged);
    connect(SpinEdit3, &QSpinBox::valueChanged, this, &TImageSizeBox::HeightChanged);
}

void TImageSizeBox::ShowFieldsOfMode() {
    const bool fixed = RadioButton1->isChecked();
    // Tab stops once in the mode, at the chosen one; the arrow keys move
    // between the two.
    RadioButton1->setFocusPolicy(fixed ? Qt::StrongFocus : Qt::ClickFocus);
    RadioButton2->setFocusPolicy(fixed ? Qt::ClickFocus : Qt::StrongFocus);
    // Width and height belong to "Fixed Size" and the pixels-per-module field to the other mode;
    // the two labels follow their fields.
    SpinEdit1->setVisible(!fixed);
    SpinEdit2->setVisible(fixed);
    SpinEdit3->setVisible(fixed);
    FWidthLabel->setVisible(fixed);
    FHeightLabel->setVisible(fixed);
}

// The first button alone decides: whenever it is not checked, the mode is pixels per module.
TSizeMode TImageSizeBox::Mode() const {
    return RadioButton1->isChecked() ? TSizeMode::kFixedSize : TSizeMode::kPixelsPerModule;
}

int TImageSizeBox::PixelsPerModule() const { return SpinEdit1->value(); }
int TImageSizeBox::OutputWidth() const { return SpinEdit2->value(); }
int TImageSizeBox::OutputHeight() const { return SpinEdit3->value(); }

void TImageSizeBox::SetPixelsPerModule(int value) { SpinEdit1->setValue(value); }
void TImageSizeBox::SetOutputWidth(int value) { SpinEdit2->setValue(value); }
void TImageSizeBox::SetOutputHeight(int value) { SpinEdit3->setValue(value); }

} // namespace plenquor
