// Whether the user allows each contact's chat messages to be recorded, kept
// in [AllowHistory] of the application settings file ("1" or "0", default
// allowed) and in memory for the contacts of the directory. Its lock comes
// right after the attachment lock in the lock order (README.md, "Lock
// order"): the settings path's and the directory's locks are taken under it
// while the list is read.
#pragma once

#include "settings/IUserHandles.h"
#include "util/CriticalSection.h"

#include <map>
#include <string>

using Permissions = std::map<std::wstring, bool>;

class AllowHistoryList {
public:
    // Borrows the directory; loads at once.
    explicit AllowHistoryList(const IUserHandles* contacts);
    AllowHistoryList(const AllowHistoryList&) = delete;
    AllowHistoryList& operator=(const AllowHistoryList&) = delete;

    // Reads the stored value of every handle of the directory.
    void Load();
    // Loads again and adds to changed every entry that is new or different.
    void Reload(Permissions& changed);
    // A handle outside the map has its stored value, so that a refused
    // contact stays refused while the directory does not know it.
    bool IsAllowed(std::wstring handle);
    // Stores the value, then changes the map.
    void SetAllowed(const std::wstring& handle, bool allowed);

private:
    Permissions Copy();

    const IUserHandles* mContacts;
    CriticalSection mLock;
    Permissions mPermissions;
};
