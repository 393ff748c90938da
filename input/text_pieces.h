#pragma once
// A text handed out a piece at a time, so that its reader need not hold it
// whole: a file too large to hold, or standard input as it comes.
#include <string_view>
#include <utility>

namespace plenquor {

class TTextPieces {
public:
    virtual ~TTextPieces() = default;

    // The next piece of the text, never empty, or an empty view after the
    // last. A piece stays valid until the next call.
    virtual std::u16string_view NextPiece() = 0;
};

// A text held whole: one piece.
class TWholeText : public TTextPieces {
public:
    // `text` must outlive the object.
    explicit TWholeText(std::u16string_view text) : FText(text) {}

    std::u16string_view NextPiece() override { return std::exchange(FText, {}); }

private:
    std::u16string_view FText;
};

} // namespace plenquor
