#include "skype/HistoryOpener.h"

#include "storebinding/StorePaths.h"

HistoryOpener::HistoryOpener(SkypeInfo* contacts, IHistoryCache* cache, AllowHistoryList* allowList,
                             const HistoryWindowMaker& makeWindow)
    : mContacts(contacts), mCache(cache), mAllowList(allowList), mWindow(makeWindow ? makeWindow() : nullptr)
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
    if (mWindow)
        mWindow->Open(std::make_unique<HistoryThreadParams>(mParams));
}

void HistoryOpener::Close()
{
    if (mWindow)
        mWindow->Close();
}

void HistoryOpener::ReloadUserList()
{
    if (mWindow)
        mWindow->ReloadUserList();
}
