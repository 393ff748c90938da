#include "labels/label_caption.h"

#include "core/misleading_controls.h"
#include "core/utf.h"
#include "labels/label_arrangement.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace plenquor {
namespace {

struct TGObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
struct TFontDescriptionFree {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

// Glyphs placed where the font puts them: rounding positions or metrics to
// whole user units, which are millimetres on a sheet, would scatter the
// letters.
void PlaceGlyphsExactly(PangoContext* context) {
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

// The smallest caption type, in mm (about 4.5 points): smaller is hard to
// read off a label.
constexpr double kMinCaptionFontMm = 1.6;
// Each try sets the type this much smaller.
constexpr double kShrinkStep = 0.9;
// A line that fits to a rounding error fits.
constexpr double kLineSlack = 1e-6;

} // namespace

TCaptionSetter::TCaptionSetter()
    : FFontMap(pango_cairo_font_map_new()), FContext(pango_font_map_create_context(FFontMap)) {
    PlaceGlyphsExactly(FContext);
}

TCaptionSetter::~TCaptionSetter() {
    g_object_unref(FContext);
    g_object_unref(FFontMap);
}

int TCaptionSetter::Draw(cairo_t* cr, const TRectMm& box, double fontSize, std::string_view text) const {
    pango_cairo_update_context(cr, FContext);
    const std::unique_ptr<PangoLayout, TGObjectUnref> layout(pango_layout_new(FContext));
    const std::unique_ptr<PangoFontDescription, TFontDescriptionFree> font(pango_font_description_from_string("Sans"));
    pango_layout_set_width(layout.get(), static_cast<int>(box.width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    // A direction override would show the caption in another order than the
    // item reads.
    const std::string shown = ToUtf8(WithoutMisleadingControls(FromUtf8(text)));
    pango_layout_set_text(layout.get(), shown.data(), static_cast<int>(shown.size()));

    // Smaller type lets more lines into the box: the caption shrinks until it
    // is whole, or until the smallest legible size, where its end gives way
    // to an ellipsis.
    const double smallest = std::min(fontSize, kMinCaptionFontMm);
    for (double size = fontSize;; size = std::max(smallest, size * kShrinkStep)) {
        pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), font.get());
        const int lines = std::max(1, static_cast<int>(box.height / (size * kCaptionLineSpacing) + kLineSlack));
        pango_layout_set_height(layout.get(), -lines);
        if (!pango_layout_is_ellipsized(layout.get()) || size <= smallest) break;
    }

    int width = 0, height = 0;
    pango_layout_get_size(layout.get(), &width, &height);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, box.left, box.top + (box.height - static_cast<double>(height) / PANGO_SCALE) / 2);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return pango_layout_get_unknown_glyphs_count(layout.get());
}

} // namespace plenquor
