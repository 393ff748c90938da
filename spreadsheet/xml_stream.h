#pragma once
// A part's XML read as a stream of elements and text (expat), a piece at a
// time, so that a sheet of any length costs no more memory than its
// longest row. A document type declaration is refused outright: no
// workbook has one, and its entities could expand without bound (an XML
// bomb).
#include "spreadsheet/workbook_archive.h"

#include <exception>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace plenquor {

// An element's name: its namespace's URI and its local name.
struct TXmlName {
    std::string_view space;
    std::string_view local;
    bool Is(std::string_view inSpace, std::string_view name) const { return local == name && space == inSpace; }
};

// The attributes of an element as expat hands them: name, value, ..., null.
class TXmlAttributes {
public:
    explicit TXmlAttributes(const char** pairs) : FPairs(pairs) {}
    // The value of the attribute `local` of namespace `space` (empty: none),
    // or null.
    const char* Find(std::string_view space, std::string_view local) const;

private:
    const char** FPairs;
};

class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    virtual void Start(const TXmlName& name, const TXmlAttributes& attributes) = 0;
    virtual void End(const TXmlName& name) = 0;
    // Character data, in any number of pieces.
    virtual void Text(std::string_view text) = 0;
};

class TXmlStream {
public:
    // Reads `part` (which must outlive the object) for `handler`.
    TXmlStream(TWorkbookArchive::TPart& part, TXmlHandler& handler);
    ~TXmlStream();
    TXmlStream(const TXmlStream&) = delete;
    TXmlStream& operator=(const TXmlStream&) = delete;

    // Reads the next piece into the handler; false once the end has been
    // read. Throws Error naming the part and line where the XML is broken,
    // and whatever the handler throws.
    bool Feed();

    // Feeds to the end.
    void ReadToEnd() {
        while (Feed()) {}
    }

    // Stops the reading from within the handler: Feed returns false.
    void Stop();

    // The line being read, for messages.
    unsigned long Line() const;

private:
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);
    // Runs `call` on the handler, keeping what it throws for Feed: nothing
    // may be thrown through expat.
    template <class Call>
    void Guarded(Call call);

    TWorkbookArchive::TPart& FPart;
    TXmlHandler& FHandler;
    XML_ParserStruct* FParser;
    std::exception_ptr FFailure;
    bool FDoctype = false;
    bool FEnded = false;
    bool FStopped = false;
};

} // namespace plenquor
