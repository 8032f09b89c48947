// The store library, loaded at run time and bound by name. Every use goes
// through StoreLock and the store client (StoreWrappers.h); a missing library
// or export gives the caller's fallback.
#pragma once

// Loads the library from GetDBLibPath, binds it, creates the database at
// GetDBPath when there is no file yet or opens and upgrades it, and then
// raises DBEvents::DBLoaded. Failures are shown after StoreLock is left.
void LoadConvologStore();
// Closes the database and frees the library.
void UnLoadConvologStore();

struct StoreExports;
// For the store client (StoreCalls.h), only under StoreLock: the bound
// exports, or null when the library is not loaded.
const StoreExports* LoadedStore();
