#include "skype/HistoryBrowser.h"

void InstallHistoryBrowser()
{
    SetHistoryBrowserMakers({&MakeHistoryCache, &MakeHistoryWindowControl});
}
