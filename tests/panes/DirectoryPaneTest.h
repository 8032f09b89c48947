// A pane test over the real contact directory: the simulated Skype client
// with contacts alice, bob, carol, zed and one whose display name is
// "Today"; groups Friends (alice, bob) and Work (bob, carol); last contacts
// bob yesterday, alice three days ago, carol 9 and zed 20 days ago; the real
// store on a fresh database and the allow-history list.
#pragma once

#include "settings/AllowHistoryList.h"
#include "settings/IniFile.h"
#include "skype/SkypeInfo.h"

#include "PaneTestSupport.h"
#include "TestFiles.h"

#include <memory>
#include <string>
#include <vector>

class DirectoryPaneTest : public PaneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::wstring DateGroup(uint32_t days);
    std::wstring StoredPermission(const wchar_t* handle) const;

    TempFolder mFolder;
    std::unique_ptr<IniFile> mSettingsFile;  // the application settings file, in mFolder
    ISkypePtr mSkype;
    std::unique_ptr<SkypeInfo> mDirectory;
    std::unique_ptr<AllowHistoryList> mAllowed;

private:
    static void AddGroup(long type, const wchar_t* name, std::vector<const wchar_t*> handles);
    static void StoreMessageWith(const std::wstring& handle, int daysAgo);
};
