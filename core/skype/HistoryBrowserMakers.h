// The history browser as the core makes it: the library that joins the core
// and the browser hands these makers to the plugin object, which hands them
// on to the event handler. Either may be empty: without a cache maker nothing
// is cached and no window opens; without a window maker an opening fills the
// window's record and shows no window.
#pragma once

#include "skype/HistoryWindowControl.h"
#include "skype/IHistoryCache.h"

#include <functional>
#include <memory>

class SkypeInfo;

// Reads every chat's date and participants from the loaded store; contacts
// outlives the cache.
using HistoryCacheMaker = std::function<std::unique_ptr<IHistoryCache>(SkypeInfo* contacts)>;
using HistoryWindowMaker = std::function<std::unique_ptr<HistoryWindowControl>()>;

struct HistoryBrowserMakers {
    HistoryCacheMaker makeCache;
    HistoryWindowMaker makeWindow;
};
