// Opening the history window: fills the history thread's parameter record
// for the contacts asked for, from the store's paths and what the handler
// shares with the window.
#pragma once

#include "skype/HistoryThreadParams.h"

#include <string>
#include <vector>

class HistoryOpener {
public:
    HistoryOpener(SkypeInfo* contacts, HistoryCache* cache, AllowHistoryList* allowList)
        : mContacts(contacts), mCache(cache), mAllowList(allowList)
    {
    }

    // names: the contacts' handles; empty for all contacts.
    void Open(std::vector<std::wstring> names, const std::wstring& ownHandle);
    const HistoryThreadParams& params() const { return mParams; }

private:
    SkypeInfo* mContacts;
    HistoryCache* mCache;
    AllowHistoryList* mAllowList;
    HistoryThreadParams mParams;
};
