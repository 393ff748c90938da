#pragma once
// The entry box (Memo1): a multi-line text whose line breaks are CR LF.
// Reading it gives exactly the text placed or typed into it. Qt's text
// document cannot hold a few characters as themselves (U+2029 and U+FDD0,
// U+FDD1 end a paragraph there), so those are shown as a stand-in glyph
// that remembers the character it stands for.
//
// Lines wrap at word boundaries, except while the box holds a line too long
// for that: Qt scans an unbroken line to its end for every screen line it
// lays out, which takes minutes for a line of a megabyte. Such a line wraps
// anywhere, which takes time in proportion to its length.
#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace plenquor {

class TEntryBoxWidget : public QPlainTextEdit {
public:
    explicit TEntryBoxWidget(QWidget* parent = nullptr);

    // The content: lines joined by CR LF, no break added at the end.
    std::u16string Text() const;
    // Places the text with its lone CRs and LFs made CR LF.
    void SetText(std::u16string_view text);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Chooses the wrap for text about to come in; an empty box returns to
    // wrapping at word boundaries.
    void WrapFor(std::u16string_view incoming);
};

} // namespace plenquor
