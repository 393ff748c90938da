#pragma once
// The comments that open an EPS file, as cairo writes them, made the
// program's own: its title and creator, the exact page size, and no date,
// so the same item gives the same bytes.
#include "core/byte_sink.h"
#include "render/document_info.h"

#include <string>
#include <string_view>

namespace plenquor {

// The header comments of an EPS document (up to and with "%%EndComments"
// and its line end) rewritten: "%%Creator:" names info.creator (cairo's
// line stays when it is empty), "%%CreationDate:" is left out, a
// "%%Title:" follows the creator when info.title is not empty, and a
// "%%HiResBoundingBox:" of the widthPt x heightPt page follows the
// "%%BoundingBox:" that cairo rounds outwards to whole points (the page
// lies at its top-left, where cairo puts it). Texts are PostScript
// strings: parentheses and backslashes escaped, other bytes than
// printable ASCII as octal escapes, a line cut with "…" before it grows
// past the 255 characters a comment line may have.
std::string RewriteEpsHeader(std::string_view header, const TDocumentInfo& info, double widthPt, double heightPt);

// Passes an EPS document on to `out`, its header comments rewritten as
// RewriteEpsHeader says; what follows them unchanged.
class TEpsHeaderSink : public TByteSink {
public:
    TEpsHeaderSink(TByteSink& out, TDocumentInfo info, double widthPt, double heightPt)
        : FOut(out), FInfo(std::move(info)), FWidthPt(widthPt), FHeightPt(heightPt) {}

    using TByteSink::Write;
    void Write(const void* data, std::size_t size) override;
    const std::filesystem::path& file() const override { return FOut.file(); }
    // Passes on what is held when the document ended before its header did.
    void End();

private:
    TByteSink& FOut;
    TDocumentInfo FInfo;
    double FWidthPt;
    double FHeightPt;
    bool FHeaderDone = false;
    std::string FHeader;  // held until its end has come
};

} // namespace plenquor
