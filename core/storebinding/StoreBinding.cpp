#include "storebinding/StoreBinding.h"

#include "storebinding/StoreExports.h"
#include "storebinding/StoreLock.h"

#include "storebinding/DBEvents.h"
#include "storebinding/StorePaths.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"

#include <cstring>
#include <exception>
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

// Under StoreLock. A second load without an unload keeps a single reference
// to the library. Gives the text to show when the load failed, else an empty one.
std::wstring LoadUnderLock(bool& loaded)
{
    Binding& binding = TheBinding();
    std::wstring libraryPath = GetDBLibPath();
    HMODULE previous = binding.library;
    binding.library = LoadLibraryW(libraryPath.c_str());
    if (previous == binding.library)
        FreeLibrary(previous);
    else if (previous)
        CloseAndFree(previous);
    binding.exports = StoreExports();
    loaded = binding.library != nullptr;
    if (!loaded)
        return L"Load DB Function. File not found: " + libraryPath;
    BindAll(binding.library, binding.exports);
    return OpenDatabase(binding.exports);
}

// After StoreLock is left, so that no thread waiting for the store stalls
// behind the dialog, and the handlers may use the store themselves.
void ReportLoad(const std::wstring& failure, bool loaded)
{
    if (!failure.empty())
        ShowMessageBox(nullptr, failure, L"Convolog", MB_OK);
    if (loaded && DBEvents::Current())
        DBEvents::Current()->DBLoaded();
}

// Under StoreLock.
void UnloadUnderLock()
{
    Binding& binding = TheBinding();
    if (binding.library)
        CloseAndFree(binding.library);
    binding.library = nullptr;
    binding.exports = StoreExports();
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
    bool loaded = false;
    {
        StoreLock lock;
        failure = LoadUnderLock(loaded);
    }
    ReportLoad(failure, loaded);
}

void UnLoadConvologStore()
{
    TRACE_METHOD("UnLoadConvologStore");
    StoreLock lock;
    UnloadUnderLock();
}

StoreMove::StoreMove() : mLock(std::make_unique<StoreLock>()), mWasLoaded(LoadedStore() != nullptr)
{
    TRACE_METHOD("StoreMove::StoreMove");
    UnloadUnderLock();
}

StoreMove::~StoreMove()
{
    TRACE_METHOD("StoreMove::~StoreMove");
    // Nothing may leave the destructor: the lock is let go on every path.
    try {
        std::wstring failure;
        bool loaded = false;
        if (mWasLoaded)
            failure = LoadUnderLock(loaded);
        mLock.reset();
        ReportLoad(failure, loaded);
    } catch (const std::exception& error) {
        mLock.reset();
        LogException(error);
    }
}
