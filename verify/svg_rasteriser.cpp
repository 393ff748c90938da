/*
 * Draws an SVG document with librsvg onto a white TVectorCanvas at the document's pixel size and
 * returns the canvas in grey. A failure to load or draw ends in FailDecoding with librsvg's
 * message.
 */
#include "verify/svg_rasteriser.h"

#include "verify/picture_decode_error.h"
#include "verify/vector_canvas.h"

#include <librsvg/rsvg.h>

#include <memory>
#include <string>

namespace plenquor {
namespace {

// Takes ownership of `error`: its message is copied before it is freed.
[[noreturn]] void Fail(GError* error) {
    const std::string reason = error != nullptr ? error->message : "librsvg gave no reason";
    if (error != nullptr) g_error_free(error);
    FailDecoding("SVG", reason);
}

// The size the document states in pixels, or else its view box's.
std::pair<double, double> PixelSizeOf(RsvgHandle* handle) {
    double width = 0, height = 0;
    // A size in absolute units converts to pixels. Otherwise only a view box gives a size, and
    // with none the result is 0 x 0, which the canvas refuses.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return {width, height};
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, nullptr, &hasHeight, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox) return {viewBox.width, viewBox.height};
    return {0, 0};
}

} // namespace

TGrayPicture RasteriseSvg(std::string_view bytes) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error),
        g_object_unref);
    if (!handle) Fail(error);

    const auto [width, height] = PixelSizeOf(handle.get());
    TVectorCanvas canvas(width, height, "SVG");
    // The viewport is in document units, and the canvas's cairo scale maps it onto the surface.
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle.get(), canvas.context(), &viewport, &error)) Fail(error);
    return canvas.Gray();
}

} // namespace plenquor
