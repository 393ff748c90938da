/*
 * Reads a label template XML file with expat into plain records. OnStart and OnEnd pass each
 * element to a TTemplateReader, which appends templates, their labels and layouts, and paper sizes
 * to one TTemplateFile, pointing at the template and label currently open. A bad value inside a
 * template is caught as TemplateFault and stored on that template only, and parsing goes on. Any
 * other Error, a misplaced element or an entity declaration stops the parser, and
 * ParseLabelTemplates throws that first fault with its file and line. Lengths become millimetres
 * through the unit table, and a bare number counts as points.
 */
#include "labels/label_templates.h"

#include "core/errors.h"

#include <expat.h>

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace plenquor {
namespace {

// One unit suffix that ParseLengthWithUnit accepts, with the millimetres that one of it is worth.
struct TUnit {
    std::string_view name;
    double millimetres;
};

// A point is a seventy-second of an inch and a pica is twelve points, so "2pc" and "24pt" give the
// same length.
constexpr double kMmPerPoint = kMillimetresPerInch / 72;
constexpr std::array kUnits = {
    TUnit{"pt", kMmPerPoint},
    TUnit{"in", kMillimetresPerInch},
    TUnit{"mm", 1.0},
    TUnit{"cm", 10.0},
    TUnit{"pc", 12 * kMmPerPoint},
};

// Only space, tab, newline and carriage return count as blanks; an all-blank text comes back
// empty.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A value of one entry that is wrong, while the file is sound.
class TemplateFault : public Error {
public:
    using Error::Error;
};

// Lets a unique_ptr free the expat parser whether ParseLabelTemplates returns or throws.
struct TParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// What the element handlers build, and the first fault they met.
class TTemplateReader {
public:
    TTemplateReader(XML_Parser parser, std::string shownName) : FParser(parser), FShownName(std::move(shownName)) {}

    // Runs once per start tag; every exception from the attribute readers is caught here, so none
    // leaves the handler into expat.
    void Start(std::string_view element, const XML_Char** attributes) {
        // After a whole-file fault nothing more is built, even for elements expat still reports.
        if (!FFault.empty()) return;
        // Optional and Required read these attributes, which are only valid during this call.
        FAttributes = attributes;
        // Elements inside a template that already has a fault are skipped, so it keeps its first
        // fault.
        if (FTemplate && !FTemplate->fault.empty()) return;
        try {
            StartElement(element);
        } catch (const TemplateFault& fault) {
            // One template's slip spoils that template only.
            if (FTemplate) FTemplate->fault = At(XML_GetCurrentLineNumber(FParser)) + fault.what();
            else Stop(fault.what());
        } catch (const Error& error) {
            // Anything other than a TemplateFault, such as a misplaced element, spoils the whole
            // file.
            Stop(error.what());
        }
    }

    // Closing a Template or any Label- element, even of an unknown kind, clears its pointer so
    // that the next one may open.
    void End(std::string_view element) {
        if (element == "Template") FTemplate = nullptr;
        if (element.starts_with("Label-")) FLabel = nullptr;
    }

    // Stops the parser; the fault is said with the line it was met on.
    void Stop(const std::string& why) {
        // Only the first fault is kept; XML_FALSE makes the stop final rather than resumable.
        if (FFault.empty()) FFault = At(XML_GetCurrentLineNumber(FParser)) + why;
        XML_StopParser(FParser, XML_FALSE);
    }

    // The prefix of every message, e.g. "templates.xml:40: ".
    std::string At(XML_Size line) const { return FShownName + ":" + std::to_string(line) + ": "; }
    const std::string& Fault() const { return FFault; }
    // Moves the built records out, so it is called once, after parsing.
    TTemplateFile Take() { return std::move(FFile); }

private:
    // Elements other than those named here are ignored, with their attributes.
    void StartElement(std::string_view element) {
        if (element == "Template") {
            if (FTemplate) throw Error("a Template inside a Template.");
            // A new Template is only appended while FTemplate is null, so the pointer taken here
            // stays valid until the template closes.
            TLabelTemplate& entry = FFile.templates.emplace_back();
            entry.line = static_cast<int>(XML_GetCurrentLineNumber(FParser));
            // FTemplate is set before any attribute is read, so a missing brand or part is
            // recorded on this template instead of stopping the file.
            FTemplate = &entry;
            entry.brand = Required("brand");
            entry.part = Required("part");
            // _description is preferred over description; either may be absent.
            entry.description = Optional("_description").value_or(Optional("description").value_or(""));
            entry.equiv = Optional("equiv").value_or("");
            // A template with equiv takes its paper from the other part, so size is required only
            // without equiv, and width and height only for paper Other.
            if (entry.equiv.empty()) {
                entry.paper = Required("size");
                if (entry.paper == "Other") {
                    entry.paperWidth = Length("width");
                    entry.paperHeight = Length("height");
                }
            }
        } else if (element.starts_with("Label-")) {
            StartLabel(element);
        } else if (element == "Markup-margin") {
            // A Markup-margin outside a label is ignored; if there are several, the last one wins.
            if (FLabel) FLabel->markupMargin = Length("size");
        } else if (element == "Layout") {
            if (!FLabel) throw Error("a Layout outside a label.");
            // x0, y0, dx and dy are 0 when absent; nx and ny must be counts.
            FLabel->grids.push_back({Count("nx"), Count("ny"), OptionalLength("x0"), OptionalLength("y0"),
                                     OptionalLength("dx"), OptionalLength("dy")});
        } else if (element == "Paper-size") {
            // Paper sizes are accepted anywhere and go into their own list; the shown name falls
            // back to the id.
            TPaperSize& paper = FFile.papers.emplace_back();
            paper.id = Required("id");
            paper.name = Optional("_name").value_or(Optional("name").value_or(paper.id));
            paper.pwgName = Optional("pwg_size").value_or("");
            paper.width = Length("width");
            paper.height = Length("height");
        }
    }

    void StartLabel(std::string_view element) {
        // Labels may not nest in each other or stand outside a template, which also keeps FLabel
        // from pointing into a vector that a second push could move.
        if (!FTemplate || FLabel) throw Error("a " + std::string(element) + " outside a Template or inside a label.");
        // The label is built locally and appended only once every attribute has been read, so a
        // bad length adds no label.
        TTemplateLabel label;
        if (element == "Label-rectangle") {
            label.width = Length("width");
            label.height = Length("height");
        } else if (element == "Label-round" || element == "Label-cd") {
            label.shape = element == "Label-round" ? TTemplateShape::kRound : TTemplateShape::kCd;
            // Round and CD labels start with a square box as wide as the diameter, e.g.
            // radius="29mm" gives 58 by 58 mm, and then take width or height where given.
            label.width = label.height = 2 * Length("radius");
            // A CD label cut short at the sides or top gives its own box.
            if (Optional("width")) label.width = Length("width");
            if (Optional("height")) label.height = Length("height");
        } else if (element == "Label-ellipse") {
            label.shape = TTemplateShape::kEllipse;
            label.width = Length("width");
            label.height = Length("height");
        } else {
            throw Error("an unknown label kind " + std::string(element) + ".");
        }
        FTemplate->labels.push_back(std::move(label));
        // FLabel points at the stored copy, so later Markup-margin and Layout elements reach the
        // template.
        FLabel = &FTemplate->labels.back();
    }

    std::optional<std::string> Optional(std::string_view name) const {
        // Expat passes name, value pairs that end at a null name; the first attribute with the
        // name is taken.
        for (const XML_Char** attribute = FAttributes; *attribute; attribute += 2) {
            if (name == attribute[0]) return std::string(attribute[1]);
        }
        return std::nullopt;
    }

    std::string Required(std::string_view name) const {
        std::optional<std::string> value = Optional(name);
        // A TemplateFault, so only the template being read is spoiled.
        if (!value) throw TemplateFault("the attribute " + std::string(name) + " is missing.");
        return *value;
    }

    double Length(std::string_view name) const {
        const std::string text = Required(name);
        const std::optional<double> length = ParseTemplateLength(text);
        if (!length) {
            // A negative or infinite length, or one with an unknown unit, fails here too.
            throw TemplateFault(std::string(name) + "=\"" + text + "\" is no length (a number and pt, in, mm, cm or pc).");
        }
        return *length;
    }

    // An absent attribute gives 0, but one that is present and unreadable still fails.
    double OptionalLength(std::string_view name) const { return Optional(name) ? Length(name) : 0.0; }

    int Count(std::string_view name) const {
        const std::string text = Required(name);
        const std::string_view digits = Trimmed(text);
        int count = 0;
        // The whole trimmed text must be the number: "3" and " 3 " give 3, while "3x", "0", "-2"
        // and "1001" all fail.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (error != std::errc() || end != digits.data() + digits.size() || count < 1 || count > kMaxLabelsAlong) {
            throw TemplateFault(std::string(name) + "=\"" + text + "\" is no count of labels from 1 to " +
                        std::to_string(kMaxLabelsAlong) + ".");
        }
        return count;
    }

    // More labels along one side of a sheet than any sheet has.
    static constexpr int kMaxLabelsAlong = 1000;

    XML_Parser FParser;
    std::string FShownName;
    // Set by Start for the element being handled.
    const XML_Char** FAttributes = nullptr;
    TTemplateFile FFile;
    // The open template and label, or null; they point into FFile's vectors.
    TLabelTemplate* FTemplate = nullptr;
    TTemplateLabel* FLabel = nullptr;
    // The first whole-file fault; empty while the file is sound.
    std::string FFault;
};

// Expat's callbacks; data is the TTemplateReader given to XML_SetUserData.
void OnStart(void* data, const XML_Char* element, const XML_Char** attributes) {
    static_cast<TTemplateReader*>(data)->Start(element, attributes);
}

void OnEnd(void* data, const XML_Char* element) { static_cast<TTemplateReader*>(data)->End(element); }

// Entities are how an XML file grows itself a billion times over or reads
// another file: the template files declare none.
void OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                         const XML_Char*, const XML_Char*) {
    static_cast<TTemplateReader*>(data)->Stop("the file declares an entity, which label templates never do.");
}

} // namespace

// A bare number counts as points here, so "72" gives one inch in millimetres.
std::optional<double> ParseTemplateLength(std::string_view text) { return ParseLengthWithUnit(text, kMmPerPoint); }

std::optional<double> ParseLengthWithUnit(std::string_view text, double unitlessMm) {
    // Blanks are allowed around the text and between the number and the unit.
    text = Trimmed(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also reads infinities and NaN, so finiteness is checked as well as the sign; a
    // leading + is not accepted.
    if (error != std::errc() || !std::isfinite(number) || number < 0) return std::nullopt;
    const std::string_view unit = Trimmed(text.substr(static_cast<std::size_t>(end - text.data())));
    // With no unit the caller's scale applies, e.g. 10 with unitlessMm 1 gives 10 mm.
    if (unit.empty()) return number * unitlessMm;
    // Units must match exactly, case included: "2cm" gives 20, while "2 CM" gives nothing.
    for (const TUnit& known : kUnits) {
        if (unit == known.name) return number * known.millimetres;
    }
    return std::nullopt;
}

TTemplateFile ParseLabelTemplates(std::string_view xml, const std::string& shownName) {
    const std::unique_ptr<XML_ParserStruct, TParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) throw Error("Out of memory reading " + shownName + ".");
    TTemplateReader reader(parser.get(), shownName);
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    // Entity declarations stop the parse, and parameter entities, including an external DTD
    // subset, are never parsed.
    XML_SetEntityDeclHandler(parser.get(), OnEntityDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // XML_Parse takes an int length, so a larger text is refused before the cast.
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) throw Error(shownName + " is too large for a template file.");
    // The whole text goes in one call, marked as final.
    const XML_Status status = XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    // A stop from the reader also makes XML_Parse fail; the reader's own message, with the line
    // where it was met, is thrown in preference to expat's.
    if (!reader.Fault().empty()) throw Error(reader.Fault());
    if (status != XML_STATUS_OK) {
        throw Error(reader.At(XML_GetCurrentLineNumber(parser.get())) +
                    XML_ErrorString(XML_GetErrorCode(parser.get())) + ".");
    }
    return reader.Take();
}

} // namespace plenquor
