/*
 * Tests the parser of glabels-style template XML. ParseTemplateLength turns a number and unit into
 * millimetres and refuses anything else. ParseLabelTemplates takes XML text and a file name and
 * returns a TTemplateFile holding templates and paper sizes, both converted to millimetres. A
 * fault that spoils the whole file is thrown as an Error whose message starts with "file:line:". A
 * bad value inside one template is instead stored in that template's fault field while parsing
 * goes on.
 */
#include "labels/label_templates.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace plenquor {
namespace {

// Tolerance for lengths converted through inch and point factors.
constexpr double kNear = 1e-9;

struct TLengthCase {
    const char* text;
    // A negative value marks text that must be refused, which keeps 0 free for the accepted "0
    // pt".
    double mm;  // below 0: refused
};

// A bare number is read as points. "72" is 72/72 in, which is 25.4 mm, and "6pc" is 6 × 12 pt, the
// same 25.4 mm. Units are lower case only, and surrounding blanks are allowed. Negative,
// overflowing and NaN numbers are refused.
TEST(LabelTemplates, ReadLengthsInEveryUnit) {
    const TLengthCase cases[] = {
        {"72", 25.4},  {"72pt", 25.4}, {"0 pt", 0},    {"1in", 25.4}, {"2.625in", 66.675},
        {"3.2mm", 3.2}, {"1.5cm", 15},  {"6pc", 25.4}, {" 5 mm ", 5}, {".5in", 12.7},
        {"5 km", -1},   {"mm", -1},     {"", -1},      {"-1mm", -1},  {"1e400mm", -1},
        {"nanmm", -1},  {"5mmm", -1},   {"5 MM", -1},
    };
    for (const TLengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> length = ParseTemplateLength(c.text);
        // Acceptance is checked first, so a refused case never dereferences an empty optional.
        ASSERT_EQ(length.has_value(), c.mm >= 0);
        if (length) {
            EXPECT_NEAR(*length, c.mm, 1e-9);
        }
    }
    // Given 1.0, the bare "10" comes back as 10, unlike ParseTemplateLength, which reads a bare
    // number as points.
    EXPECT_NEAR(*ParseLengthWithUnit("10", 1.0), 10, kNear);
}

std::string Templates(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + body + "</Glabels-templates>\n";
}

// Expected shape, size and markup margin in millimetres for one label element, and how many Layout
// elements it carries.
struct TShapeCase {
    const char* what;
    const char* label;  // the label element with its layouts
    TTemplateShape shape;
    double width, height, margin;
    int grids;
};

// Every kind of label, with its size, margin and layouts.
TEST(LabelTemplates, ReadEveryShape) {
    // A round label's radius of 20 mm gives 40 × 40. A CD's width and height attributes cut its
    // 117 mm diameter to 110 × 117. A missing Markup-margin reads as 0, and 0.0625 in is 1.5875
    // mm.
    const TShapeCase cases[] = {
        {"rectangle", R"(<Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
             <Markup-margin size="0.0625in"/><Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
           </Label-rectangle>)",
         TTemplateShape::kRectangle, 66.675, 25.4, 1.5875, 1},
        {"round", R"(<Label-round id="0" radius="20mm"><Markup-margin size="1mm"/>
             <Layout nx="4" ny="6" x0="10mm" y0="10mm" dx="45mm" dy="45mm"/></Label-round>)",
         TTemplateShape::kRound, 40, 40, 1, 1},
        {"ellipse with two layouts", R"(<Label-ellipse id="0" width="5cm" height="3cm">
             <Layout nx="2" ny="2" x0="1cm" y0="1cm" dx="10cm" dy="8cm"/>
             <Layout nx="2" ny="2" x0="6cm" y0="5cm" dx="10cm" dy="8cm"/></Label-ellipse>)",
         TTemplateShape::kEllipse, 50, 30, 0, 2},
        {"cd", R"(<Label-cd id="0" radius="58.5mm" hole="20mm"><Layout nx="1" ny="2" x0="46mm" y0="16mm" dx="0" dy="148mm"/></Label-cd>)",
         TTemplateShape::kCd, 117, 117, 0, 1},
        {"cd cut at the sides", R"(<Label-cd id="0" radius="58.5mm" hole="20mm" width="110mm" height="117mm"><Layout nx="1" ny="1"/></Label-cd>)",
         TTemplateShape::kCd, 110, 117, 0, 1},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each label is wrapped in one template with fixed brand, part, size and description, plus
        // a Meta element that must not disturb parsing.
        const TTemplateFile file = ParseLabelTemplates(
            Templates(std::string(R"(<Template brand="Acme" part="A-1" size="A4" _description="Tests">)") +
                      "<Meta category=\"label\"/>" + c.label + "</Template>\n"),
            "test.xml");
        ASSERT_EQ(file.templates.size(), 1u);
        const TLabelTemplate& entry = file.templates[0];
        EXPECT_EQ(entry.brand, "Acme");
        EXPECT_EQ(entry.part, "A-1");
        EXPECT_EQ(entry.paper, "A4");
        EXPECT_EQ(entry.description, "Tests");
        ASSERT_EQ(entry.labels.size(), 1u);
        const TTemplateLabel& label = entry.labels[0];
        EXPECT_EQ(label.shape, c.shape);
        EXPECT_NEAR(label.width, c.width, kNear);
        EXPECT_NEAR(label.height, c.height, kNear);
        EXPECT_NEAR(label.markupMargin, c.margin, kNear);
        EXPECT_EQ(label.grids.size(), static_cast<std::size_t>(c.grids));
    }
}

// A template of another's geometry, a page of its own size, and paper sizes.
TEST(LabelTemplates, ReadEquivsPagesOfTheirOwnAndPaperSizes) {
    const TTemplateFile file = ParseLabelTemplates(
        Templates(R"(<Template brand="Avery" part="L7651" equiv="8651"/>
<Template brand="Hisago" part="OP1" size="Other" width="100mm" height="148mm">
  <Label-rectangle id="0" width="90mm" height="60mm"><Layout nx="1" ny="2" x0="5mm" y0="10mm" dx="0" dy="70mm"/></Label-rectangle>
</Template>
)"),
        "test.xml");
    ASSERT_EQ(file.templates.size(), 2u);
    EXPECT_EQ(file.templates[0].equiv, "8651");
    EXPECT_TRUE(file.templates[0].labels.empty());
    EXPECT_EQ(file.templates[0].line, 3);
    EXPECT_EQ(file.templates[1].paper, "Other");
    EXPECT_NEAR(file.templates[1].paperWidth, 100, kNear);
    EXPECT_NEAR(file.templates[1].paperHeight, 148, kNear);
    // x0 and y0 become the grid's left and top, and dx and dy its pitch. A dx of 0 is accepted
    // with a single column.
    const TLabelGridPlacement& grid = file.templates[1].labels[0].grids[0];
    EXPECT_EQ(grid.columns, 1);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_NEAR(grid.top, 10, kNear);
    EXPECT_NEAR(grid.pitchY, 70, kNear);

    // A paper-size file goes through the same function and fills papers instead of templates.
    // _name becomes name, pwg_size becomes pwgName, and 8.5 in becomes 215.9 mm.
    const TTemplateFile papers = ParseLabelTemplates(
        R"(<Glabels-paper-sizes><Paper-size id="US-Letter" _name="US Letter" pwg_size="na_letter" width="8.5in" height="11in"/></Glabels-paper-sizes>)",
        "paper-sizes.xml");
    ASSERT_EQ(papers.papers.size(), 1u);
    EXPECT_EQ(papers.papers[0].name, "US Letter");
    EXPECT_EQ(papers.papers[0].pwgName, "na_letter");
    EXPECT_NEAR(papers.papers[0].width, 215.9, kNear);
}

// Whether the fault throws for the whole file or only marks the template, and the prefix the
// message must start with.
struct TBrokenCase {
    const char* what;
    std::string xml;
    bool wholeFile;       // false: only the template is refused
    const char* message;  // the start of what is said
};

// A broken file is refused, naming the file and the line of the fault; a
// template with a wrong value is refused alone, and says its line.
TEST(LabelTemplates, RefuseABrokenFileOrTemplateNamingItsLine) {
    const TBrokenCase cases[] = {
        {"not well formed", Templates("<Template brand=\"A\" part=\"1\" size=\"A4\">\n<Label-round radius=\"1mm\">\n</Template>\n"),
         true, "broken.xml:5: mismatched tag"},
        {"an entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE t [\n<!ENTITY a \"aaaa\">\n]>\n<Glabels-templates>&a;</Glabels-templates>",
         true, "broken.xml:3: the file declares an entity"},
        {"a layout outside a label", Templates("<Layout nx=\"1\" ny=\"1\"/>\n"), true, "broken.xml:3: a Layout outside a label."},
        {"a template in a template", Templates("<Template brand=\"A\" part=\"1\" size=\"A4\">\n<Template brand=\"A\" part=\"2\" size=\"A4\"/></Template>\n"),
         true, "broken.xml:4: a Template inside a Template."},
        {"empty", "", true, "broken.xml:1: no element found."},
        {"a length of no unit known", Templates("\n<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-round id=\"0\" radius=\"3 furlongs\"/></Template>\n"),
         false, "broken.xml:4: radius=\"3 furlongs\" is no length"},
        {"an empty length", Templates("<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-round id=\"0\" radius=\"1mm\">\n<Layout nx=\"1\" ny=\"2\" x0=\"\"/></Label-round></Template>\n"),
         false, "broken.xml:4: x0=\"\" is no length"},
        {"a part missing", Templates("<Template brand=\"A\" size=\"A4\"/>\n"), false, "broken.xml:3: the attribute part is missing."},
        {"a count of none", Templates("<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-round id=\"0\" radius=\"1mm\">\n<Layout nx=\"0\" ny=\"2\"/></Label-round></Template>\n"),
         false, "broken.xml:4: nx=\"0\" is no count"},
    };
    for (const TBrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        try {
            const TTemplateFile file = ParseLabelTemplates(c.xml, "broken.xml");
            // When nothing is thrown, the first template's fault is the message. With no template
            // at all, said stays empty and the prefix check fails.
            if (!file.templates.empty()) said = file.templates[0].fault;
            EXPECT_FALSE(c.wholeFile) << "not refused";
        } catch (const Error& error) {
            said = error.what();
            EXPECT_TRUE(c.wholeFile) << said;
        }
        // rfind with position 0 tests only whether the message starts with the expected prefix, so
        // the rest of the wording may vary.
        EXPECT_EQ(said.rfind(c.message, 0), 0u) << said;
    }
}

} // namespace
} // namespace plenquor
