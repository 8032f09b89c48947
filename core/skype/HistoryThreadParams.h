// What the history-window thread is started with; refilled by every opening.
#pragma once

#include <string>
#include <vector>

class AllowHistoryList;
class IHistoryCache;
class SkypeInfo;

struct HistoryThreadParams {
    std::wstring storeLibraryPath;
    std::wstring sqliteFolder;
    std::wstring dbPath;
    std::wstring ownHandle;
    SkypeInfo* contacts = nullptr;
    IHistoryCache* cache = nullptr;
    // Handles of the contacts to show; empty for all contacts.
    std::vector<std::wstring> names;
    AllowHistoryList* allowList = nullptr;
};
