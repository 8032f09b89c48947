// The hosted mode's export: creates the plugin object and hands its
// ISkypeExtmod to the host (null when it cannot be made). secondHostText may be null.
#pragma once

#include "plugin/SkypeExtmod.h"

extern "C" void WINAPI DllInitSkypeExtmod(const wchar_t* hostText, ISkypeExtmodHost* host, ISkypeExtmod** out,
                                          const wchar_t* secondHostText);
