#pragma once
// Labels' captions: a few lines of text each, set with Pango.
#include "labels/label_layout.h"

#include <cairo.h>

#include <string_view>

struct _PangoFontMap;
struct _PangoContext;

namespace plenquor {

// Sets captions with fonts of its own, freed with it, rather than with the
// process's shared ones, which are never freed.
class TCaptionSetter {
public:
    TCaptionSetter();
    ~TCaptionSetter();
    TCaptionSetter(const TCaptionSetter&) = delete;
    TCaptionSetter& operator=(const TCaptionSetter&) = delete;

    // Sets `text` (UTF-8, lines apart at line feeds) centred in `box` in a
    // sans-serif face whose em is `fontSize`, both in the user units of
    // `cr`, wrapped at the box's width; a text the box cannot hold is set
    // smaller, down to a legible size, and then ends in an ellipsis. The controls of writing direction
    // are left out (misleading_controls.h). Leaves the state of `cr` as it
    // found it. Returns how many of the characters shown no installed font
    // has: they print as boxes.
    int Draw(cairo_t* cr, const TRectMm& box, double fontSize, std::string_view text) const;

private:
    _PangoFontMap* FFontMap;
    _PangoContext* FContext;
};

} // namespace plenquor
