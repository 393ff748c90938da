#pragma once
// How an item of a folder save is named in what the user reads: by its
// number and the start of its text.
#include "batch/folder_save.h"

#include <string>
#include <vector>

namespace plenquor {

// item 7 ("Start of its text…"): the number and at most 40 characters of
// the text, on one line.
std::string ItemLabel(const TItemOutcome& item);

// The message shown after a folder save in which some items could not be
// made into symbols: how many and which (at most ten listed, then how many
// more). Empty for no items.
std::string ItemsNotMadeMessage(const std::vector<TItemOutcome>& items);

} // namespace plenquor
