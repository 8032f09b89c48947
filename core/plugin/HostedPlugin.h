// The hosted mode's start, which the library's export DllInitSkypeExtmod
// runs: creates the plugin object with the history browser's makers and
// hands its ISkypeExtmod to the host (null when it cannot be made).
// secondHostText may be null.
#pragma once

#include "plugin/SkypeExtmod.h"
#include "skype/HistoryBrowserMakers.h"

void CreateHostedPlugin(const wchar_t* hostText, ISkypeExtmodHost* host, ISkypeExtmod** out,
                        const wchar_t* secondHostText, const HistoryBrowserMakers& makers);
