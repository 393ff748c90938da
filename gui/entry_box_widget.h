#pragma once
// The entry box (Memo1): a multi-line text whose line breaks are CR LF.
// Reading it gives exactly the text placed or typed into it. Qt's text
// document cannot hold a few characters as themselves (U+2029 and U+FDD0,
// U+FDD1 end a paragraph there), so those are shown as a stand-in glyph
// that remembers the character it stands for.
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
};

} // namespace plenquor
