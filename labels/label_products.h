#pragma once
// The sheets a label sheet can be named by: plain paper sizes, divided as
// the user asks, and label products whose labels are printed in place.
#include "labels/label_layout.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The page margin around a paper's grid unless another is asked for, mm.
inline constexpr double kDefaultPageMargin = 10.0;

// The most labels across or down a paper: more could not hold a readable
// symbol on any paper.
inline constexpr int kMaxGridSide = 1000;

struct TPaper {
    const char* name;
    double width;  // mm
    double height;
};

struct TLabelProduct {
    std::string brand;  // as the maker prints it on the pack
    std::string part;
    std::string description;
    std::string paper;  // the page's name, or its size
    TLabelLayout layout;
    bool builtIn = false;  // from the program's own table, not the template database

    // "Avery L7160".
    std::string Name() const { return brand + " " + part; }
};

// A4 and Letter.
std::span<const TPaper> Papers();

// Avery's common sheets of address and shipping labels, known without the
// template database.
const std::vector<TLabelProduct>& BuiltInLabelProducts();

// The paper of `name` in any letter case. Null when there is none.
const TPaper* FindPaper(std::string_view name);

} // namespace plenquor
