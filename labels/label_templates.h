#pragma once
// The label template files that label designers share (the XML of Debian's
// glabels-data and of a user's own templates folder), read into plain
// records. Lengths in millimetres.
#include "labels/label_layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The label outlines a template may give; CD labels have a hole.
enum class TTemplateShape { kRectangle, kRound, kEllipse, kCd };

struct TTemplateLabel {
    TTemplateShape shape = TTemplateShape::kRectangle;
    double width = 0;  // a round's or a CD's diameter
    double height = 0;
    double markupMargin = 0;
    std::vector<TLabelGridPlacement> grids;  // one per Layout
};

struct TLabelTemplate {
    std::string brand;
    std::string part;
    std::string description;
    // A paper's id ("A4", "US-Letter") or "Other" with its own width and height.
    std::string paper;
    double paperWidth = 0;
    double paperHeight = 0;
    // Another part of the same brand whose geometry this one has.
    std::string equiv;
    std::vector<TTemplateLabel> labels;
    int line = 0;  // where the template starts in its file
    // What is wrong with it, naming the file and line; empty for nothing.
    // The rest of the file is read all the same.
    std::string fault;
};

struct TPaperSize {
    std::string id;     // "A4", "US-Letter"
    std::string name;   // as shown: "US Letter"
    std::string pwgName;  // the printing standard's name: "na_letter"
    double width = 0;
    double height = 0;
};

struct TTemplateFile {
    std::vector<TLabelTemplate> templates;
    std::vector<TPaperSize> papers;
};

// A number and a unit of pt, in, mm, cm or pc in millimetres, the number
// alone counting `unitlessMm` each; blanks may stand between them. Nothing
// when it is no such length, or is not finite or below 0.
std::optional<double> ParseLengthWithUnit(std::string_view text, double unitlessMm);

// A length as the files write it: a number and a unit of pt, in, mm, cm or
// pc, points when none ("72", "1in", "0 pt"). Nothing when it is no such
// length, or is not finite or below 0.
std::optional<double> ParseTemplateLength(std::string_view text);

// The templates and paper sizes of one file's text (Glabels-templates or
// Glabels-paper-sizes). `shownName` names the file in messages. Entity
// declarations are refused, so no document can grow itself or reach for
// other files. A template with a required attribute missing, or a length or
// count that is none, keeps its first fault (TLabelTemplate::fault). Throws
// Error naming the file and the line of what spoils the whole file: XML
// that is not well formed, an entity, a paper size or layout out of place.
TTemplateFile ParseLabelTemplates(std::string_view xml, const std::string& shownName);

} // namespace plenquor
