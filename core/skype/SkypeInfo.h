// The contact directory: the signed-in user's Skype contacts and the users
// the history store knows, their display names, their groups and how
// recently each was in contact.
//
// The event thread refills it while the history window's and the loader's
// threads read it: a load builds a new directory and swaps it in whole under
// the directory's lock, so a reader sees the old one or the new one, never a
// half-filled one. Only the event thread calls into Skype; the signed-in
// user's handle is kept from the last load for the other threads. The
// directory's lock takes no other (README.md, "Lock order").
#pragma once

#include "ConvologStore.h"
#include "SkypeApi.h"
#include "settings/IUserHandles.h"
#include "util/CriticalSection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Whole days ago -> (handle, last contact time in seconds since 1970).
using RecentContacts = std::map<int, std::vector<std::pair<std::wstring, int64_t>>>;
// Group name -> handle, one pair for each group a user belongs to.
using GroupUsers = std::multimap<std::wstring, std::wstring>;

class SkypeInfo : public IUserHandles {
public:
    // Loads at once; a failing Skype call reaches the caller.
    explicit SkypeInfo(ISkypePtr skype);
    SkypeInfo(const SkypeInfo&) = delete;
    SkypeInfo& operator=(const SkypeInfo&) = delete;

    // Event thread only. A failing Skype call ends the load and reaches the
    // caller; what was gathered before it is kept.
    void LoadNames();
    // Event thread only; catches its own failures.
    void LoadUserGroups();

    // Adds every known user with a recorded contact under its day count.
    void LoadRecentUsers(RecentContacts& recent) const;
    // "group:handle" for each handle: its date group when it was in contact,
    // else its first group by name, else an empty group.
    std::vector<std::wstring> GetTreeKeys(const std::vector<std::wstring>& handles) const;
    // The display name the store gave the handle, else the handle.
    std::wstring GetUserName(const std::wstring& handle) const;
    // The first handle (in handle order) with exactly this display name; empty when none.
    std::wstring GetUserHandle(const std::wstring& displayName) const;
    // Every known user except the signed-in one, sorted by display name.
    std::vector<std::wstring> GetUserHandles() const override;
    // The same users as GetUserHandles, in any order and count.
    bool HasSameUsers(std::vector<std::wstring> handles) const;
    // The signed-in user's handle as of the last load; never calls Skype.
    std::wstring GetCurrentUserHandle() const;
    GroupUsers GetGroupUsers() const;
    std::vector<std::wstring> GetCustomGroups() const;
    std::vector<UserInfo> GetUsers() const;

    // The handles of a Skype user collection, in its order (event thread).
    static std::vector<std::wstring> CollectHandles(IUserCollection* users);

private:
    struct Directory {
        std::vector<UserInfo> users;
        std::map<std::wstring, std::wstring> names;  // handle -> display name from the store
        std::map<std::wstring, std::wstring> firstHandles;  // display name -> its first handle in names
        std::vector<std::wstring> friendHandles;
        GroupUsers groupUsers;
        std::vector<std::wstring> customGroups;
        std::wstring currentUserHandle;
    };

    std::shared_ptr<const Directory> Current() const;
    void Publish(Directory directory);
    void FillNames(Directory& directory);
    void FillGroups(Directory& directory);
    void AddGroupUsers(Directory& directory, const std::wstring& groupName, IGroup* group);

    ISkypePtr mSkype;
    mutable CriticalSection mLock;
    std::shared_ptr<const Directory> mDirectory;
};
