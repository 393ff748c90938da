#include "verify/pdf_pages.h"

#include "verify/picture_decode_error.h"

#include <poppler.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace plenquor {
namespace {

[[noreturn]] void Fail(const std::string& reason) { FailDecoding("PDF", reason); }

// poppler keeps state shared by its documents (its global parameters, font
// caches) whose thread safety differs between versions; one document at a
// time is safe everywhere and PDF files are the rare case.
std::mutex& PopplerMutex() {
    static std::mutex mutex;
    return mutex;
}

void UnrefDocument(void* document) {
    const std::lock_guard lock(PopplerMutex());
    g_object_unref(document);
}

using TPage = std::unique_ptr<PopplerPage, decltype(&g_object_unref)>;

TPage PageOf(PopplerDocument* document, int index) {
    TPage page(poppler_document_get_page(document, index), g_object_unref);
    if (!page) Fail("its page " + std::to_string(index + 1) + " cannot be read");
    return page;
}

} // namespace

TPdfPages::TPdfPages(std::string_view bytes) : FDocument(nullptr, UnrefDocument) {
    // poppler reads the bytes where they are; they outlive the document.
    std::unique_ptr<GBytes, decltype(&g_bytes_unref)> data(g_bytes_new_static(bytes.data(), bytes.size()),
                                                           g_bytes_unref);
    const std::lock_guard lock(PopplerMutex());
    GError* error = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(data.get(), nullptr, &error);
    if (document == nullptr) {
        const std::string reason = error != nullptr ? error->message : "poppler gave no reason";
        if (error != nullptr) g_error_free(error);
        Fail(reason);
    }
    // Freed by its deleter, which takes the lock held here: not until then.
    FCount = poppler_document_get_n_pages(document);
    if (FCount < 1) {
        g_object_unref(document);
        Fail("the document has no page");
    }
    FDocument.reset(document);
}

TPdfPages::~TPdfPages() = default;

TPageSize TPdfPages::Size(int index) const {
    const std::lock_guard lock(PopplerMutex());
    TPageSize size;
    poppler_page_get_size(PageOf(FDocument.get(), index).get(), &size.width, &size.height);
    return size;
}

void TPdfPages::Render(int index, cairo_t* cr) const {
    const std::lock_guard lock(PopplerMutex());
    poppler_page_render(PageOf(FDocument.get(), index).get(), cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) Fail(cairo_status_to_string(cairo_status(cr)));
}

TPageImage TPdfPages::Draw(int index, double pixelsPerPoint) const {
    const TPageSize size = Size(index);
    const double width = std::ceil(size.width * pixelsPerPoint);
    const double height = std::ceil(size.height * pixelsPerPoint);
    if (!(width >= 1 && height >= 1 && width * height <= static_cast<double>(kMaxPixels))) {
        Fail("its page " + std::to_string(index + 1) + " is too large to draw at that resolution");
    }
    TPageImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0xFFFFFFFFu);
    const int stride = image.width * 4;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_RGB24,
                                            image.width, image.height, stride),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) Fail(cairo_status_to_string(cairo_status(cr.get())));
    cairo_scale(cr.get(), pixelsPerPoint, pixelsPerPoint);
    Render(index, cr.get());
    cairo_surface_flush(surface.get());
    // cairo leaves the unused byte of RGB24 as it likes; readers of 0xFFRRGGBB
    // take it for alpha.
    for (std::uint32_t& pixel : image.pixels) pixel |= 0xFF000000u;
    return image;
}

} // namespace plenquor
