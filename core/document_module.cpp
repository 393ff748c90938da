#include "core/document_module.h"

#include "core/errors.h"
#include "core/executable_file.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

namespace plenquor {
namespace {

// A sentence of what is wrong with the module, and what needs it.
std::string ModuleProblem(const std::string& what) {
    return "The program's document module " + what +
           "; PDF and EPS files, label sheets, --verify, workbooks and long runs need it.";
}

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
        return {nullptr, ModuleProblem("cannot be found: the system does not say where the program is "
                                       "(/proc/self/exe)")};
    }
    const std::filesystem::path file = program.parent_path() / kDocumentModulePath;
    // The module's own copies of what it links stay its own (RTLD_LOCAL);
    // binding everything now keeps the library's relocations read-only.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return {nullptr, ModuleProblem("cannot be loaded (" + LastLoaderError() + ")")};
    }
    using TVersion = const char*();
    auto* version = reinterpret_cast<TVersion*>(::dlsym(handle, "PlenquorDocumentModuleVersion"));
    if (version == nullptr || std::string_view(version()) != PLENQUOR_DOCUMENT_MODULE_VERSION) {
        ::dlclose(handle);
        return {nullptr, ModuleProblem(file.string() + " belongs to another version of Plenquor")};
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
    void* symbol = ::dlsym(Module().handle, name);
    if (symbol == nullptr) throw Error(ModuleProblem("lacks " + std::string(name)));
    return symbol;
}

} // namespace plenquor
