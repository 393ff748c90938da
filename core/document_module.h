#pragma once
// PDF and EPS drawing, label sheets, reading pictures back, opening
// workbooks and keeping the names of long runs on disk need cairo, Pango,
// poppler, librsvg, zbar, libzip and SQLite, whose loading alone costs a
// program's start several times a run of one PNG. They live in a module of
// their own beside the program, loaded the first time a run needs one of
// them.
namespace plenquor {

// Where the module lies, from the program's folder: in a folder of its own,
// apart from the system's libraries and the programs.
inline constexpr char kDocumentModulePath[] = "modules/plenquor-documents.so";

// Loads the module now, if it is not loaded yet: for a run to refuse
// before its first item what it cannot do. Throws Error as
// DocumentModuleSymbol does.
void RequireDocumentModule();

// The address of the module's function `name`, the module loaded on first
// use (safe from many threads at once). Throws Error saying what is wrong
// when the module is missing, cannot be loaded, belongs to another version
// of the program or lacks `name`.
void* DocumentModuleSymbol(const char* name);

// The same as a function of the type it is declared with in the module.
template <typename Function>
Function* DocumentModuleFunction(const char* name) {
    return reinterpret_cast<Function*>(DocumentModuleSymbol(name));
}

} // namespace plenquor
