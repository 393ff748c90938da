/*
 * Runs the picture check through a function found by name in the document module, and takes its
 * answer back through an out-parameter.
 */
#include "verify/module_picture_check.h"

#include "core/document_module.h"

namespace plenquor {

std::optional<std::string> CheckPictureBytesInModule(std::string_view fileBytes, TPictureFormat format,
                                                     std::string_view expected) {
    // Being static, this lookup happens once, on the first call.
    static TPictureCheckEntry* const check = DocumentModuleFunction<TPictureCheckEntry>("PlenquorCheckPictureBytes");
    std::optional<std::string> problem;
    check(fileBytes, format, expected, problem);
    return problem;
}

} // namespace plenquor
