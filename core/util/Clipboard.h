#pragma once

#include <windows.h>

#include <string>

// Puts the text on the clipboard as Unicode text. 1 on success; 0 when the
// clipboard cannot be opened, the memory cannot be had or the clipboard
// refuses the data.
int CopyTextToClipboard(HWND owner, const std::wstring& text);
