// Reading a tree view's items by their texts, as a test finds what the user sees.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

std::wstring ItemText(HWND tree, HTREEITEM item);
// The child of parent with that text (of the top-level items for TVI_ROOT or
// null); none when no child has it.
HTREEITEM ChildByText(HWND tree, HTREEITEM parent, const std::wstring& text);
