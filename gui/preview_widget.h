#pragma once
// The preview (PaintBox1): white, the symbol on show in the top-left square
// as large as the shorter side allows, and the logo over it. Drawn at the
// screen's own pixel density, so modules stay sharp on high-density screens.
#include "render/symbol_renderer.h"

#include <QWidget>

namespace plenquor {

class TPreviewWidget : public QWidget {
public:
    TPreviewWidget(const TSymbolRenderer& renderer, QWidget* parent = nullptr);

    // Repaints at once from the renderer's bitmap.
    void ShowSymbol();
    // Repaints at once in plain white: the text on show could not be made
    // into a symbol. It stays white until the next ShowSymbol.
    void ShowWhite();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TSymbolRenderer& FRenderer;
    bool FWhite = false;
};

} // namespace plenquor
