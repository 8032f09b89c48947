// The standalone mode, which the library's export StartPlugin runs: the
// notification-area shell on the calling thread, which becomes the event
// thread, until "Exit" or WM_CLOSE. Each plugin object the shell makes gets
// the history browser's makers.
#pragma once

#include "skype/HistoryBrowserMakers.h"

void RunStandalone(const HistoryBrowserMakers& makers);
