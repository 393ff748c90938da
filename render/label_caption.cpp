/*
 * Sets one line of caption text into a box with Pango on a cairo context. The setter owns one font
 * map and one context. Both are made once, with glyph rounding and hinting off. Each Draw
 * refreshes that context from the target's transform, lays the text out in a fresh layout and
 * draws it centred in the box. It returns the layout's count of unknown glyphs so the caller can
 * report characters no font could show.
 */
#include "render/label_caption.h"

#include "core/misleading_controls.h"
#include "core/utf.h"

#include <pango/pangocairo.h>

#include <memory>

namespace plenquor {
namespace {

// Deleter for the unique_ptr that holds a Pango layout, a GObject released by unref.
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

} // namespace

// The context is made from the font map, so this relies on FFontMap being initialised first, which
// the members' declaration order decides.
TCaptionSetter::TCaptionSetter()
    : FFontMap(pango_cairo_font_map_new()), FContext(pango_font_map_create_context(FFontMap)) {
    PlaceGlyphsExactly(FContext);
}

// The context is released before the font map it was created from.
TCaptionSetter::~TCaptionSetter() {
    g_object_unref(FContext);
    g_object_unref(FFontMap);
}

int TCaptionSetter::Draw(cairo_t* cr, const TRectMm& box, double fontSize, std::string_view text) const {
    // Matches the shared context to cr's current transform and target before a layout is made from
    // it, so sizes in user units come out right.
    pango_cairo_update_context(cr, FContext);
    const std::unique_ptr<PangoLayout, TGObjectUnref> layout(pango_layout_new(FContext));
    const std::unique_ptr<PangoFontDescription, TFontDescriptionFree> font(pango_font_description_from_string("Sans"));
    // An absolute size in user units: with the caller's millimetre scale, a fontSize of 3 prints
    // text 3 mm in size.
    pango_font_description_set_absolute_size(font.get(), fontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    // Single paragraph mode keeps newlines from breaking the line, and with the width set in Pango
    // units, text wider than the box is cut with an ellipsis at its end.
    pango_layout_set_width(layout.get(), static_cast<int>(box.width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    // A direction override would show the caption in another order than the
    // item reads.
    const std::string shown = ToUtf8(WithoutMisleadingControls(FromUtf8(text)));
    pango_layout_set_text(layout.get(), shown.data(), static_cast<int>(shown.size()));

    int width = 0, height = 0;
    pango_layout_get_size(layout.get(), &width, &height);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Vertical centring: for a box 4 mm high and a layout 3 mm high, the text starts 0.5 mm below
    // the box top. Horizontal centring comes from the layout width and centre alignment.
    cairo_move_to(cr, box.left, box.top + (box.height - static_cast<double>(height) / PANGO_SCALE) / 2);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return pango_layout_get_unknown_glyphs_count(layout.get());
}

} // namespace plenquor
