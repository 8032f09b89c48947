// The store library, loaded at run time and bound by name. Every use goes
// through StoreLock and the store client (StoreWrappers.h); a missing library
// or export gives the caller's fallback.
#pragma once

#include "storebinding/StoreLock.h"

#include <memory>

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

// The history file moves (to another folder, or back) while this lives. The
// store is away meanwhile, yet no other thread sees it so: the move holds
// StoreLock from the unload to the load again, so every other store call,
// load and unload waits for the move and then goes on with the file at the
// database path of that time, and an unload (a Finalize) made meanwhile comes
// after the move's load. Nothing in the move may wait for another thread or
// run a message loop: the waiting threads may hold the history cache's map
// locks. At the end the store is loaded again, unless it was away already
// when the move began; a failure is shown and DBEvents::DBLoaded raised only
// after StoreLock is left.
class StoreMove {
public:
    StoreMove();
    ~StoreMove();
    StoreMove(const StoreMove&) = delete;
    StoreMove& operator=(const StoreMove&) = delete;

private:
    std::unique_ptr<StoreLock> mLock;
    bool mWasLoaded;
};
