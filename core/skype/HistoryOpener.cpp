#include "skype/HistoryOpener.h"

#include "storebinding/StorePaths.h"

void HistoryOpener::Open(std::vector<std::wstring> names, const std::wstring& ownHandle)
{
    mParams.dbPath = GetDBPath();
    mParams.storeLibraryPath = GetDBLibPath();
    mParams.sqliteFolder = GetSQLitePath();
    mParams.ownHandle = ownHandle;
    mParams.contacts = mContacts;
    mParams.cache = mCache;
    mParams.names = std::move(names);
    mParams.allowList = mAllowList;
}
