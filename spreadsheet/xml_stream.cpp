/*
 * Wraps a namespace-aware expat parser that is fed from an archive part in 64 KiB pieces. Expat
 * calls the static callbacks, which pass events to the handler through Guarded. An exception from
 * the handler is stored and the parser stopped, and Feed rethrows it once XML_ParseBuffer returns,
 * so no exception crosses expat's C frames. A document type declaration stops the parse and is
 * refused. The handler can also end reading early through Stop, after which Feed returns false.
 */
#include "spreadsheet/xml_stream.h"

#include "core/errors.h"

#include <expat.h>

#include <cstring>

namespace plenquor {
namespace {

// Between a name's namespace URI and its local name, as expat joins them.
constexpr char kSpaceEnd = '\x01';

TXmlName SplitName(std::string_view joined) {
    const std::size_t end = joined.find(kSpaceEnd);
    // A name without the separator has an empty namespace; "uri\x01row" splits into "uri" and
    // "row".
    if (end == std::string_view::npos) return {{}, joined};
    return {joined.substr(0, end), joined.substr(end + 1)};
}

constexpr std::size_t kPieceBytes = 1 << 16;

} // namespace

const char* TXmlAttributes::Find(std::string_view space, std::string_view local) const {
    // Expat passes attributes as name and value pairs, ended by a null name.
    for (const char** pair = FPairs; pair[0] != nullptr; pair += 2) {
        const TXmlName name = SplitName(pair[0]);
        // The namespace must match as well, so unprefixed attributes, which have none, are found
        // with an empty space.
        if (name.local == local && name.space == space) return pair[1];
    }
    return nullptr;
}

TXmlStream::TXmlStream(TWorkbookArchive::TPart& part, TXmlHandler& handler)
    : FPart(part), FHandler(handler), FParser(XML_ParserCreateNS(nullptr, kSpaceEnd)) {
    if (FParser == nullptr) throw std::bad_alloc();
    XML_SetUserData(FParser, this);
    XML_SetElementHandler(FParser, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(FParser, &OnText);
    XML_SetStartDoctypeDeclHandler(FParser, &OnDoctype);
    // Parameter entities are never parsed.
    XML_SetParamEntityParsing(FParser, XML_PARAM_ENTITY_PARSING_NEVER);
}

TXmlStream::~TXmlStream() { XML_ParserFree(FParser); }

template <class Call>
void TXmlStream::Guarded(Call call) {
    // After the first failure, later callbacks do nothing, so only the first exception is kept.
    if (FFailure) return;
    try {
        call();
    } catch (...) {
        FFailure = std::current_exception();
        XML_StopParser(FParser, XML_FALSE);
    }
}

void TXmlStream::OnStart(void* self, const char* name, const char** attributes) {
    auto* stream = static_cast<TXmlStream*>(self);
    stream->Guarded([&] { stream->FHandler.Start(SplitName(name), TXmlAttributes(attributes)); });
}

void TXmlStream::OnEnd(void* self, const char* name) {
    auto* stream = static_cast<TXmlStream*>(self);
    stream->Guarded([&] { stream->FHandler.End(SplitName(name)); });
}

void TXmlStream::OnText(void* self, const char* text, int length) {
    auto* stream = static_cast<TXmlStream*>(self);
    stream->Guarded([&] { stream->FHandler.Text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void TXmlStream::OnDoctype(void* self, const char*, const char*, const char*, int) {
    auto* stream = static_cast<TXmlStream*>(self);
    stream->FDoctype = true;
    // Parsing stops at the declaration itself, before any entity it declares can be expanded.
    XML_StopParser(stream->FParser, XML_FALSE);
}

void TXmlStream::Stop() {
    FStopped = true;
    XML_StopParser(FParser, XML_FALSE);
}

unsigned long TXmlStream::Line() const { return XML_GetCurrentLineNumber(FParser); }

bool TXmlStream::Feed() {
    if (FEnded || FStopped) return false;
    // Reading straight into expat's own buffer saves copying each piece.
    void* buffer = XML_GetBuffer(FParser, kPieceBytes);
    if (buffer == nullptr) throw std::bad_alloc();
    const std::size_t got = FPart.Read(static_cast<char*>(buffer), kPieceBytes);
    // A read of 0 bytes marks the final piece for expat.
    FEnded = got == 0;
    const XML_Status status = XML_ParseBuffer(FParser, static_cast<int>(got), FEnded ? XML_TRUE : XML_FALSE);
    // A stopped parse returns an error status, so the stored exception, the doctype and Stop are
    // checked before the status.
    if (FFailure) std::rethrow_exception(FFailure);
    if (FDoctype) {
        throw Error("Refused " + FPart.Name() + ": it declares a document type, which no workbook's XML does (its "
                    "entities could expand without bound).");
    }
    if (FStopped) return false;
    if (status != XML_STATUS_OK) {
        throw Error("Cannot read " + FPart.Name() + ": its XML is broken at line " + std::to_string(Line()) + " (" +
                    XML_ErrorString(XML_GetErrorCode(FParser)) + ").");
    }
    // Returns true while there is more to read.
    return !FEnded;
}

} // namespace plenquor
