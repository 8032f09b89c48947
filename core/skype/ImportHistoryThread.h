// The import's worker: attaches to Skype with a Skype object of its own and
// stores every message of Skype's chats through InsertMessage, inside one
// transaction. It reports to the dialog only by posted messages, and its end
// report is the last thing it does: by then it holds no Skype object and
// makes no store call.
#pragma once

#include "skype/ImportThreadParams.h"

#include <windows.h>

// The thread routine; the parameters' cancel request stops it before its
// next message. Returns 1.
DWORD ImportHistoryThread(ImportThreadParams* params);
