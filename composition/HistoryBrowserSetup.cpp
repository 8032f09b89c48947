#include "grid/HistoryCache.h"
#include "skype/HistoryBrowser.h"
#include "window/HistoryWindowThread.h"

void InstallHistoryBrowser()
{
    SetHistoryBrowserMakers({&MakeHistoryCache, &MakeHistoryWindowControl});
}
