/*
 * Builds the output-filename dialog, where a name template is edited with a live preview of the
 * names it gives. TKeywordLabel shows one keyword and emits it when double-clicked; TFormFilename
 * then inserts it at the caret in the template edit. Every change to the template, typed or
 * inserted, recomputes the preview from the list's items and format. OK emits Confirmed with the
 * template and closes; every other way out emits nothing.
 */
#include "gui/form_filename.h"

#include "batch/file_name_preview.h"
#include "batch/file_name_template.h"
#include "gui/qt_convert.h"
#include "gui/ui_text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace plenquor {

TKeywordLabel::TKeywordLabel(const QString& keyword, const char* name, QWidget* parent) : QLabel(keyword, parent) {
    setObjectName(QString::fromLatin1(name));
    // Plain text, so a keyword is shown exactly as it is inserted.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TKeywordLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    // The label's whole text is emitted, and that text is what gets inserted.
    emit DoubleClicked(text());
}

TFormFilename::TFormFilename(const std::u16string& stored, TSources sources, QWidget* parent)
    : QDialog(parent), FSources(std::move(sources)) {
    setObjectName(QStringLiteral("FormFilename"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr(TUiText::kCustomizeOutputFilename));
    resize(591, 237);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(335);
    auto* keywordsLabel = new QLabel(Tr(TUiText::kKeywords), this);
    keywordsLabel->setObjectName(QStringLiteral("Label1"));
    QFont bold = keywordsLabel->font();
    bold.setBold(true);
    keywordsLabel->setFont(bold);

    auto* left = new QVBoxLayout;
    left->addWidget(Edit1);
    left->addWidget(keywordsLabel);
    for (const TFileNameKeyword& keyword : DialogKeywords()) {
        auto* label = new TKeywordLabel(ToQString(keyword.keyword), keyword.dialogLabel, this);
        connect(label, &TKeywordLabel::DoubleClicked, this, &TFormFilename::InsertKeyword);
        left->addWidget(label);
    }
    // The columns of the tables the list came from, as many as the window holds.
    constexpr std::size_t kColumnsShown = 12;
    // Only the first twelve columns get a label. Later ones are not offered, though they can still
    // be typed.
    for (std::size_t i = 0; i < std::min(FSources.columns.size(), kColumnsShown); ++i) {
        auto* label = new TKeywordLabel(ToQString(ColumnKeyword(FSources.columns[i])), "ColumnLabel", this);
        connect(label, &TKeywordLabel::DoubleClicked, this, &TFormFilename::InsertKeyword);
        left->addWidget(label);
    }
    left->addStretch();
    Button1 = new QPushButton(Tr(TUiText::kOk), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(Tr(TUiText::kCancel), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    left->addLayout(buttons);

    auto* preview = new QGroupBox(Tr(TUiText::kPreview), this);
    preview->setObjectName(QStringLiteral("GroupBox1"));
    Memo1 = new QPlainTextEdit(preview);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setBackgroundRole(QPalette::Window);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(Memo1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(preview, 1);

    connect(Edit1, &QLineEdit::textChanged, this, &TFormFilename::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Confirmed is emitted before accept, and accept closes and deletes the window because of
        // WA_DeleteOnClose.
        emit Confirmed(ToU16String(Edit1->text()));
        accept();
    });
    // Cancel, Esc and the close box store nothing.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // An empty stored template starts from DefaultOutputFilename.
    Edit1->setText(ToQString(stored.empty() ? std::u16string(DefaultOutputFilename) : stored));
    Edit1Change();  // also when the text set was already there
}

void TFormFilename::Edit1Change() {
    const std::vector<std::u16string> names =
        PreviewFileNames(ToU16String(Edit1->text()), FSources.items(), FSources.format());
    QStringList lines;
    for (const std::u16string& name : names) lines << ToQString(name);
    // One line per name the template gives.
    Memo1->setPlainText(lines.join(QChar(u'\n')));
}

void TFormFilename::InsertKeyword(const QString& keyword) {
    // At the caret, over any selection; an edit like any other.
    Edit1->insert(keyword);
}

} // namespace plenquor
