/*
 * Keeps the contacts, display names and groups gathered from Skype and the store in one directory
 * that is not changed once published, and answers lookups from it. Loading copies the current
 * directory, changes the copy and publishes it whole; the lock covers only taking or swapping the
 * pointer, so readers do not wait for Skype. Grouping relies on the user list, so that list is
 * filled first. Last contact times are not kept here but read from the store whenever they are
 * needed.
 */
#include "skype/SkypeInfo.h"

#include "skype/ComCollections.h"
#include "skype/ComUsers.h"
#include "storebinding/StoreWrappers.h"
#include "util/DateGroups.h"
#include "util/Logging.h"
#include "util/TextConversions.h"

#include <algorithm>
#include <ctime>
#include <exception>

namespace {

enum GroupType : long {
    CustomGroup = 0,
    AllContactsGroup = 2,
    UngroupedGroup = 11,
};

std::vector<std::wstring> HandlesOf(const std::vector<UserInfo>& users)
{
    std::vector<std::wstring> handles;
    for (const UserInfo& user : users)
        handles.push_back(user.name);
    return handles;
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The store gives a user without any message the time of an empty OLE date
// moved into 1970: local midnight of 30 December 1970. Such a user was never
// in contact, and is not put into a date group.
bool WasInContact(int64_t lastContact)
{
    // tm counts years from 1900 and months from 0, so 70, 11, 30 is 30 December 1970; the negative
    // tm_isdst lets the runtime find out whether summer time applies.
    tm noContact{};
    noContact.tm_year = 70;
    noContact.tm_mon = 11;
    noContact.tm_mday = 30;
    noContact.tm_isdst = -1;
    return lastContact != 0 && lastContact > _mktime64(&noContact);
}

}  // namespace

SkypeInfo::SkypeInfo(ISkypePtr skype) : mSkype(skype), mDirectory(std::make_shared<Directory>())
{
    LoadNames();
}

// The returned pointer keeps its directory alive even when another is published meanwhile.
std::shared_ptr<const SkypeInfo::Directory> SkypeInfo::Current() const
{
    CriticalSectionLock lock(mLock);
    return mDirectory;
}

void SkypeInfo::Publish(Directory directory)
{
    // Looking a display name up stays one search however many contacts there are.
    directory.firstHandles.clear();
    // emplace keeps the first entry: if two handles share a display name, GetUserHandle finds the
    // one that comes earlier in names.
    for (const auto& [handle, name] : directory.names)
        directory.firstHandles.emplace(name, handle);
    auto published = std::make_shared<const Directory>(std::move(directory));
    CriticalSectionLock lock(mLock);
    mDirectory = std::move(published);
}

void SkypeInfo::LoadNames()
{
    TRACE_METHOD("SkypeInfo::LoadNames");
    // The copy keeps its names, so known ones outlast a reload, and it keeps the old groups if
    // loading fails before FillGroups.
    Directory directory = *Current();
    directory.users.clear();
    directory.friendHandles.clear();
    try {
        FillNames(directory);
    } catch (...) {
        // What was gathered before the failure stays, as a whole.
        Publish(std::move(directory));
        throw;
    }
    Publish(std::move(directory));
}

void SkypeInfo::FillNames(Directory& directory)
{
    ForEachItem(mSkype->GetFriends(), [&](IUserPtr contact) {
        std::wstring handle = BstrToWString(contact->GetHandle());
        directory.users.push_back({handle, GetComUserDisplayName(contact), -1});
        directory.friendHandles.push_back(handle);
    });
    // Friends and the user go into the store before names are read back, so that reading can
    // include them.
    DBAddUsers(directory.users);

    IUserPtr currentUser = mSkype->GetCurrentUser();
    directory.currentUserHandle = BstrToWString(currentUser->GetHandle());
    DBAddUsers(UserList{{directory.currentUserHandle, GetComUserDisplayName(currentUser), -1}});

    // The first name seen for a handle stays for the directory's life.
    for (const UserInfo& user : DBGetUsersNames())
        directory.names.emplace(user.name, user.displayName);
    // Conversation users who are not friends join the list; a friend is not listed twice, and the
    // user's own handle is kept out.
    for (const UserInfo& user : DBGetConversationUsers()) {
        if (!Contains(directory.friendHandles, user.name) && user.name != directory.currentUserHandle)
            directory.users.push_back(user);
    }
    std::stable_sort(directory.users.begin(), directory.users.end(), CompareUsersByName);
    FillGroups(directory);
}

void SkypeInfo::LoadUserGroups()
{
    // Users and names stay as they are. A failing Skype call does not leave FillGroups, so the
    // copy is published even then.
    Directory directory = *Current();
    FillGroups(directory);
    Publish(std::move(directory));
}

void SkypeInfo::FillGroups(Directory& directory)
{
    TRACE_METHOD("SkypeInfo::LoadUserGroups");
    directory.groupUsers.clear();
    directory.customGroups.clear();
    try {
        ForEachItem(mSkype->GetGroups(), [&](IGroupPtr group) {
            std::wstring name = BstrToWString(group->GetDisplayName());
            long type = group->GetType();
            if (type == CustomGroup) {
                directory.customGroups.push_back(name);
                AddGroupUsers(directory, name, group);
            } else if (type == AllContactsGroup) {
                AddGroupUsers(directory, L"All Contacts", group);
            } else if (type == UngroupedGroup) {
                AddGroupUsers(directory, L"Ungrouped", group);
            }
        });
    } catch (const std::exception& failure) {
        // _com_error does not derive from std::exception, so a failing Skype call takes the next
        // branch, not this one.
        LogException(failure);
    } catch (...) {
        // Skype could not tell the groups: everybody is shown in one.
        for (const UserInfo& user : directory.users)
            directory.groupUsers.emplace(L"Users", user.name);
    }
}

void SkypeInfo::AddGroupUsers(Directory& directory, const std::wstring& groupName, IGroup* group)
{
    std::vector<std::wstring> members = CollectUserHandles(group->GetUsers());
    // Only members who are also in the user list are added, so that list must be complete by now.
    for (const UserInfo& user : directory.users) {
        if (Contains(members, user.name))
            directory.groupUsers.emplace(groupName, user.name);
    }
}

// Entries are only added, so the caller passes an empty map. Contacts without a real contact time
// get none, and GetTreeKeys then falls back to their group.
void SkypeInfo::LoadRecentUsers(RecentContacts& recent) const
{
    NamedValuesMap lastContacts = DBGetAllUserLastContactTimestamps();
    for (const std::wstring& handle : GetUserHandles()) {
        auto found = lastContacts.find(handle);
        if (found != lastContacts.end() && WasInContact(found->second))
            recent[static_cast<int>(DaysAgo(found->second))].emplace_back(handle, found->second);
    }
}

// Gives one key, group:handle, for each handle in the order passed. A date group wins over a Skype
// group: bob without a date but in the group Work gives Work:bob, and bob found in neither gives
// :bob.
std::vector<std::wstring> SkypeInfo::GetTreeKeys(const std::vector<std::wstring>& handles) const
{
    RecentContacts recent;
    LoadRecentUsers(recent);
    std::shared_ptr<const Directory> directory = Current();
    std::vector<std::wstring> keys;
    for (const std::wstring& handle : handles) {
        std::wstring group;
        bool dated = false;
        for (const auto& [days, contacts] : recent) {
            auto same = [&](const auto& contact) { return contact.first == handle; };
            if (std::any_of(contacts.begin(), contacts.end(), same)) {
                GetDateGroupName(static_cast<uint32_t>(days), group);
                dated = true;
                break;
            }
        }
        if (!dated) {
            auto pair = std::find_if(directory->groupUsers.begin(), directory->groupUsers.end(),
                                     [&](const auto& entry) { return entry.second == handle; });
            if (pair != directory->groupUsers.end())
                group = pair->first;
        }
        keys.push_back(group + L":" + handle);
    }
    return keys;
}

// A handle without a name, or with an empty one, stands as its own name.
std::wstring SkypeInfo::GetUserName(const std::wstring& handle) const
{
    std::shared_ptr<const Directory> directory = Current();
    auto found = directory->names.find(handle);
    return (found != directory->names.end() && !found->second.empty()) ? found->second : handle;
}

// Gives an empty string when no contact bears the name.
std::wstring SkypeInfo::GetUserHandle(const std::wstring& displayName) const
{
    std::shared_ptr<const Directory> directory = Current();
    auto found = directory->firstHandles.find(displayName);
    return found != directory->firstHandles.end() ? found->second : std::wstring();
}

std::vector<std::wstring> SkypeInfo::GetUserHandles() const
{
    return HandlesOf(Current()->users);
}

// Order does not matter but duplicates count: b, a equals a, b, while a, a differs from a. Sorting
// works on copies, so neither the caller's list nor the directory is reordered.
bool SkypeInfo::HasSameUsers(std::vector<std::wstring> handles) const
{
    std::vector<std::wstring> known = GetUserHandles();
    std::sort(handles.begin(), handles.end());
    std::sort(known.begin(), known.end());
    return handles == known;
}

std::wstring SkypeInfo::GetCurrentUserHandle() const
{
    return Current()->currentUserHandle;
}

GroupUsers SkypeInfo::GetGroupUsers() const
{
    return Current()->groupUsers;
}

std::vector<std::wstring> SkypeInfo::GetCustomGroups() const
{
    return Current()->customGroups;
}

std::vector<UserInfo> SkypeInfo::GetUsers() const
{
    return Current()->users;
}

std::vector<std::wstring> SkypeInfo::CollectHandles(IUserCollection* users)
{
    return CollectUserHandles(users);
}
