#include "core/document_module.h"

#include "core/errors.h"
#include "core/executable_file.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

namespace plenquor {
namespace {

// What the module is needed for, in the messages about it.
constexpr std::string_view kNeededFor = "PDF and EPS files, label sheets, --verify, workbooks and long runs need it";

struct TLoadedModule {
    void* handle = nullptr;
    std::string problem;  // when there is no handle
};

std::string LastLoaderError() {
    const char* text = ::dlerror();
    return text != nullptr ? text : "no reason given";
}

TLoadedModule LoadModule() {
    // Only the program's own folder is trusted with code, never the current
    // folder in its stead.
    const std::filesystem::path program = ExecutableFile();
    if (program.empty()) {
        return {nullptr, "The program's document module cannot be found: the system does not say where the program "
                         "is (/proc/self/exe); " + std::string(kNeededFor) + "."};
    }
    const std::filesystem::path file = program.parent_path() / kDocumentModulePath;
    // The module's own copies of what it links stay its own (RTLD_LOCAL);
    // binding everything now keeps the library's relocations read-only.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return {nullptr, "The program's document module cannot be loaded (" + LastLoaderError() + "); " +
                             std::string(kNeededFor) + "."};
    }
    using TVersion = const char*();
    auto* version = reinterpret_cast<TVersion*>(::dlsym(handle, "PlenquorDocumentModuleVersion"));
    if (version == nullptr || std::string_view(version()) != PLENQUOR_DOCUMENT_MODULE_VERSION) {
        ::dlclose(handle);
        return {nullptr, "The program's document module " + file.string() +
                             " belongs to another version of Plenquor; " + std::string(kNeededFor) + "."};
    }
    return {handle, {}};
}

const TLoadedModule& Module() {
    static const TLoadedModule module = LoadModule();
    return module;
}

} // namespace

void RequireDocumentModule() {
    if (Module().handle == nullptr) throw Error(Module().problem);
}

void* DocumentModuleSymbol(const char* name) {
    RequireDocumentModule();
    const TLoadedModule& module = Module();
    void* symbol = ::dlsym(module.handle, name);
    if (symbol == nullptr) {
        throw Error("The program's document module lacks " + std::string(name) + "; " + std::string(kNeededFor) +
                    ".");
    }
    return symbol;
}

} // namespace plenquor
