#include "BrowserMakers.h"

#include "history/HistoryCache.h"
#include "window/HistoryWindowThread.h"

HistoryBrowserMakers BrowserMakers()
{
    return {[](SkypeInfo* contacts) { return std::make_unique<HistoryCache>(contacts); },
            [] { return std::make_unique<HistoryWindowThread>(); }};
}
