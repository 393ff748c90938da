#pragma once
// CheckPictureBytes (picture_check.h) as the document module
// (core/document_module.h) runs it: for plenquor-batch, which loads zbar and
// the drawing of vector files only for a run that reads its pictures back.
#include "render/picture_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// What CheckPictureBytes says of the picture; the module is loaded on first
// use, and throws Error when it cannot be.
std::optional<std::string> CheckPictureBytesInModule(std::string_view fileBytes, TPictureFormat format,
                                                     std::string_view expected);

// Its type in the document module, which fills in `problem`.
using TPictureCheckEntry = void(std::string_view fileBytes, TPictureFormat format, std::string_view expected,
                                std::optional<std::string>& problem);

} // namespace plenquor
