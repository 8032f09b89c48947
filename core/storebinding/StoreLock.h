// The one lock around the store library: every call of an export, with the
// copy of what it returns, and loading and unloading are made holding it.
// Nothing else is taken while it is held, and no message box is shown.
// It is the last lock of the order (README.md, "Lock order"): the others,
// the history cache's map locks among them, may be held when it is taken,
// none is taken while it is held; the recent-contacts lock is never held
// with it, and the store-loaded notification is raised after it is left.
// A move of the history file
// (StoreMove) holds it from the unload to the load again and meanwhile waits
// for no other thread, so whoever waits for it, whatever map lock it holds,
// waits for the move alone.
#pragma once

class StoreLock {
public:
    StoreLock();
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Makes sure the lock exists; it lives as long as the core library.
    static void Create();
};
