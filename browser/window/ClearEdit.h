// Emptying a bar's edit control, as the find and filter bars' clear buttons do.
#pragma once

#include <windows.h>

// Selects the whole text and clears it, so the edit scrolls back to its start.
void ClearEdit(HWND edit);
