#include "skype/HistoryOpener.h"

#include "skype/HistoryBrowser.h"
#include "storebinding/StorePaths.h"

HistoryOpener::HistoryOpener(SkypeInfo* contacts, HistoryCache* cache, AllowHistoryList* allowList)
    : mContacts(contacts), mCache(cache), mAllowList(allowList), mWindow(HistoryBrowser().makeWindow())
{
}

void HistoryOpener::Open(std::vector<std::wstring> names, const std::wstring& ownHandle)
{
    if (!mContacts || !mCache || !mAllowList)
        return;
    mParams.dbPath = GetDBPath();
    mParams.storeLibraryPath = GetDBLibPath();
    mParams.sqliteFolder = GetSQLitePath();
    mParams.ownHandle = ownHandle;
    mParams.contacts = mContacts;
    mParams.cache = mCache;
    mParams.names = std::move(names);
    mParams.allowList = mAllowList;
    mWindow->Open(std::make_unique<HistoryThreadParams>(mParams));
}
