#pragma once
// A text of the table of translatable texts, in the language in force, for
// a control.
#include "app/translation.h"
#include "app/ui_texts.h"
#include "gui/qt_convert.h"

#include <QString>

namespace plenquor {

inline QString Tr(TUiText text) { return ToQString(TranslateText(text)); }

} // namespace plenquor
