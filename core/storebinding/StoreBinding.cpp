#include "storebinding/StoreBinding.h"

#include "storebinding/StoreExports.h"
#include "storebinding/StoreLock.h"

#include "storebinding/DBEvents.h"
#include "storebinding/StorePaths.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Binding {
    HMODULE library = nullptr;
    StoreExports exports;
};

Binding& TheBinding()
{
    static Binding binding;
    return binding;
}

bool IsBoundAtLoad(const char* name)
{
    return strcmp(name, "CloseDB") != 0 && strcmp(name, "GetSessionsDates") != 0;
}

template <typename Pointer>
Pointer LookUp(HMODULE library, const char* name)
{
    return reinterpret_cast<Pointer>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// An export that is missing stays null, unreported; its callers get their fallbacks.
void BindAll(HMODULE library, StoreExports& exports)
{
#define CONVOLOG_STORE_BIND(ret, name, args) \
    if (IsBoundAtLoad(#name))                \
        exports.name = LookUp<name##_t>(library, #name);
    CONVOLOG_STORE_EXPORTS(CONVOLOG_STORE_BIND)
#undef CONVOLOG_STORE_BIND
}

// Creates a missing database, else opens the existing one and brings it up
// to date. Gives the text to show when that failed, else an empty one.
std::wstring OpenDatabase(const StoreExports& exports)
{
    std::wstring database = GetDBPath();
    std::wstring sqliteFolder = GetSQLitePath();
    if (!FileExistsAt(database) && exports.CreateDB) {
        if (exports.CreateDB(&database, &sqliteFolder) != 0)
            return L"Create DB function failed.";
    } else if (exports.InitDB) {
        if (exports.InitDB(&database, &sqliteFolder, false) != 0)
            return L"Init DB function failed.";
    }
    return std::wstring();
}

// Closes the store's database before the library goes, as the store holds it.
void CloseAndFree(HMODULE library)
{
    if (CloseDB_t closeDatabase = LookUp<CloseDB_t>(library, "CloseDB"))
        closeDatabase();
    FreeLibrary(library);
}

}  // namespace

const StoreExports* LoadedStore()
{
    Binding& binding = TheBinding();
    return binding.library ? &binding.exports : nullptr;
}

void LoadConvologStore()
{
    TRACE_METHOD("LoadConvologStore");
    std::wstring failure;
    bool loaded;
    {
        StoreLock lock;
        Binding& binding = TheBinding();
        std::wstring libraryPath = GetDBLibPath();
        HMODULE previous = binding.library;
        binding.library = LoadLibraryW(libraryPath.c_str());
        // A second load without an unload keeps a single reference to the library.
        if (previous == binding.library)
            FreeLibrary(previous);
        else if (previous)
            CloseAndFree(previous);
        binding.exports = StoreExports();
        if (binding.library) {
            BindAll(binding.library, binding.exports);
            failure = OpenDatabase(binding.exports);
        } else {
            failure = L"Load DB Function. File not found: " + libraryPath;
        }
        loaded = binding.library != nullptr;
    }
    // Shown only now, so that no thread waiting for the store stalls behind the dialog.
    if (!failure.empty())
        ShowMessageBox(nullptr, failure, L"Convolog", MB_OK);
    if (loaded && DBEvents::Current())
        DBEvents::Current()->DBLoaded();
}

void UnLoadConvologStore()
{
    TRACE_METHOD("UnLoadConvologStore");
    StoreLock lock;
    Binding& binding = TheBinding();
    if (binding.library)
        CloseAndFree(binding.library);
    binding.library = nullptr;
    binding.exports = StoreExports();
}
