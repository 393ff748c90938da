#include "verify/pdf_rasteriser.h"

#include "verify/picture_decode_error.h"
#include "verify/vector_canvas.h"

#include <poppler.h>

#include <memory>
#include <mutex>
#include <string>

namespace plenquor {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

[[noreturn]] void Fail(const std::string& reason) { FailDecoding("PDF", reason); }

// poppler keeps state shared by its documents (its global parameters, font
// caches) whose thread safety differs between versions; one document at a
// time is safe everywhere and PDF files are the rare case.
std::mutex& PopplerMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

TGrayPicture RasterisePdf(std::string_view bytes) {
    // poppler reads the bytes where they are; they outlive the document.
    std::unique_ptr<GBytes, decltype(&g_bytes_unref)> data(g_bytes_new_static(bytes.data(), bytes.size()),
                                                           g_bytes_unref);
    const std::lock_guard lock(PopplerMutex());
    GError* error = nullptr;
    std::unique_ptr<PopplerDocument, decltype(&g_object_unref)> document(
        poppler_document_new_from_bytes(data.get(), nullptr, &error), g_object_unref);
    if (!document) {
        const std::string reason = error != nullptr ? error->message : "poppler gave no reason";
        if (error != nullptr) g_error_free(error);
        Fail(reason);
    }
    if (poppler_document_get_n_pages(document.get()) < 1) Fail("the document has no page");
    std::unique_ptr<PopplerPage, decltype(&g_object_unref)> page(poppler_document_get_page(document.get(), 0),
                                                                  g_object_unref);
    if (!page) Fail("its first page cannot be read");
    double widthPoints = 0, heightPoints = 0;
    poppler_page_get_size(page.get(), &widthPoints, &heightPoints);

    TVectorCanvas canvas(widthPoints * kPixelsPerPoint, heightPoints * kPixelsPerPoint, "PDF");
    cairo_scale(canvas.context(), kPixelsPerPoint, kPixelsPerPoint);
    poppler_page_render(page.get(), canvas.context());
    if (cairo_status(canvas.context()) != CAIRO_STATUS_SUCCESS)
        Fail(cairo_status_to_string(cairo_status(canvas.context())));
    return canvas.Gray();
}

} // namespace plenquor
