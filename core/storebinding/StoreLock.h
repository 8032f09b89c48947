// The one lock around the store library: every call of an export, with the
// copy of what it returns, and loading and unloading are made holding it.
// Nothing else is taken while it is held, and no message box is shown.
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
