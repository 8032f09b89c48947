// The history browser's makers as the library hands them to the core: the
// browser's history cache and its history-window thread.
#pragma once

#include "skype/HistoryBrowserMakers.h"

HistoryBrowserMakers BrowserMakers();
