/*
 * Prepares what the directory-based tree tests work on: a simulated client with five contacts and
 * four groups, and a history with one message for each of four contacts. SetUp fills the client
 * and the store first, and only then attaches and builds the directory and the permission list.
 * TearDown lets go of the list and the directory before it unloads the store and stops the client.
 */
#include "DirectoryPaneTest.h"

#include "settings/IniFile.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/DateGroups.h"

#include "LocalTimes.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestHistory.h"

void DirectoryPaneTest::SetUp()
{
    mSettingsFile = UseSettingsFolder(mFolder);
    StartSimulatedClient();
    LoadStoreAt(mFolder.file(L"history.db"));

    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    SkypeDriver_AddContact(L"bob", L"", L"Bob");
    SkypeDriver_AddContact(L"carol", L"", L"Carol");
    // Without a display name, so that a tree has to show the handle instead.
    SkypeDriver_AddContact(L"zed", L"", L"");
    SkypeDriver_AddContact(L"today", L"", L"Today");
    AddGroup(0, L"Friends", {L"alice", L"bob"});
    AddGroup(0, L"Work", {L"bob", L"carol"});
    AddGroup(2, L"All", {L"alice", L"bob", L"carol", L"zed", L"today"});
    AddGroup(11, L"None", {L"zed", L"today"});
    StoreMessageWith(L"bob", 1);
    StoreMessageWith(L"alice", 3);
    StoreMessageWith(L"carol", 9);
    StoreMessageWith(L"zed", 20);

    mSkype = AttachSimulatedSkype();
    mDirectory = std::make_unique<SkypeInfo>(mSkype);
    mAllowed = std::make_unique<AllowHistoryList>(mDirectory.get());
}

void DirectoryPaneTest::TearDown()
{
    PaneTest::TearDown();
    // Made from a pointer to the directory, so it has to go before it.
    mAllowed.reset();
    mDirectory.reset();
    mSkype = nullptr;
    UnLoadConvologStore();
    StopSimulatedClient();
    ForgetSettingsFolder();
}

void DirectoryPaneTest::AddGroup(long type, const wchar_t* name, std::vector<const wchar_t*> handles)
{
    SkypeDriver_AddGroup(type, name, handles.data(), static_cast<int>(handles.size()));
}

// A message at noon, the given number of days ago, in a chat of the user and the contact.
void DirectoryPaneTest::StoreMessageWith(const std::wstring& handle, int daysAgo)
{
    // One unit of the date value is a day, so subtracting a whole number keeps it at noon.
    StoreFirstMessage(handle, TodayAtNoon() - daysAgo);
}

std::wstring DirectoryPaneTest::DateGroup(uint32_t days)
{
    std::wstring name;
    GetDateGroupName(days, name);
    return name;
}

std::wstring DirectoryPaneTest::StoredPermission(const wchar_t* handle) const
{
    std::wstring value;
    // "none" tells a contact without an entry from one stored as 0 or 1.
    return mSettingsFile->ReadString(value, L"AllowHistory", handle, L"none");
}
