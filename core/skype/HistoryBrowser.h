// The core names no class of the history browser: the library that joins the
// two hands the core the browser's makers of the history cache and of the
// history window, through InstallHistoryBrowser, before a plugin object is made.
#pragma once

#include "skype/HistoryCacheFactory.h"
#include "skype/HistoryWindowControl.h"

#include <memory>

struct HistoryBrowserMakers {
    SharedHistoryCache (*makeCache)(SkypeInfo* contacts) = nullptr;
    std::unique_ptr<HistoryWindowControl> (*makeWindow)() = nullptr;
};

// Set on the thread that then makes the plugin object; the event handler
// reads them when it is made.
void SetHistoryBrowserMakers(const HistoryBrowserMakers& makers);
const HistoryBrowserMakers& HistoryBrowser();

// Defined by the library that joins the core and the browser; both entry
// exports call it first.
void InstallHistoryBrowser();
