#include "gui/entry_box_widget.h"

#include "core/lines.h"
#include "gui/qt_convert.h"
#include "input/item_text_rules.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace plenquor {
namespace {

// What a character the document cannot hold is shown as.
constexpr char16_t kStandIn = u'\uFFFD';
// The character format property that holds the character a stand-in replaces.
constexpr int kReplacedCharacter = QTextFormat::UserProperty + 1;

// Lines longer than this wrap anywhere (see the header).
constexpr std::size_t kLongestWordWrappedLine = 5000;

bool DocumentCannotHold(char16_t unit) { return unit == u'\u2029' || unit == u'\uFDD0' || unit == u'\uFDD1'; }

} // namespace

TEntryBoxWidget::TEntryBoxWidget(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("Memo1"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->isEmpty()) WrapFor(u"");
    });
}

void TEntryBoxWidget::WrapFor(std::u16string_view incoming) {
    const bool longLine = HasLineLongerThan(incoming, kLongestWordWrappedLine);
    if (longLine) {
        if (wordWrapMode() != QTextOption::WrapAnywhere) setWordWrapMode(QTextOption::WrapAnywhere);
    } else if (document()->isEmpty() && wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere) {
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
}

void TEntryBoxWidget::insertFromMimeData(const QMimeData* source) {
    // A paste or a drop may join the new text to a line already there, so
    // the line in the box counts with it.
    if (source->hasText()) {
        const QString line = textCursor().block().text();
        WrapFor(ToU16String(line + source->text()));
    }
    QPlainTextEdit::insertFromMimeData(source);
}

std::u16string TEntryBoxWidget::Text() const {
    std::u16string text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) text += u"\r\n";
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QVariant replaced = piece.charFormat().property(kReplacedCharacter);
            std::u16string units = ToU16String(piece.text());
            // Text typed beside a stand-in takes over its format, so only the
            // stand-in glyph itself is read back as what it replaced.
            if (replaced.isValid()) {
                for (char16_t& unit : units) {
                    if (unit == kStandIn) unit = static_cast<char16_t>(replaced.toUInt());
                }
            }
            text += units;
        }
    }
    return text;
}

void TEntryBoxWidget::SetText(std::u16string_view text) {
    const std::u16string boxText = ToEntryBoxText(text);
    clear();
    WrapFor(boxText);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const QTextCharFormat plain = cursor.charFormat();
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
        if (end > start) cursor.insertText(ToQString(std::u16string_view(boxText).substr(start, end - start)), plain);
    };
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char16_t unit = boxText[i];
        if (unit == u'\r' && i + 1 < boxText.size() && boxText[i + 1] == u'\n') {
            flush(i);
            cursor.insertBlock();
            start = ++i + 1;
        } else if (DocumentCannotHold(unit)) {
            flush(i);
            QTextCharFormat standIn = plain;
            standIn.setProperty(kReplacedCharacter, static_cast<unsigned>(unit));
            cursor.insertText(QString(QChar(kStandIn)), standIn);
            start = i + 1;
        }
    }
    flush(boxText.size());
    cursor.endEditBlock();
}

} // namespace plenquor
