// What the three navigation trees share: their font, their icon lists, item
// texts and opening whole branches.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

struct ImageListDestroyer {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
// A tree does not destroy its image list: the tree object owns it.
using ImageListOwner = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDestroyer>;

// Tahoma at 11 pixels, the trees' font; the caller owns it.
HFONT CreateTreeFont();
// 16 x 16, 32-bit colour, the module's icons in the given order.
ImageListOwner CreateIconList(std::initializer_list<int> iconIds);
// Sets the trees' font and icons and makes sure the tree has its buttons.
void SetUpTree(HWND tree, HFONT font, HIMAGELIST icons);

// The item's text read into a 100-character buffer: at most 99 characters.
std::wstring GetTreeItemText(HWND tree, HTREEITEM item);
// The text in full, however long.
std::wstring GetFullTreeItemText(HWND tree, HTREEITEM item);
LPARAM GetTreeItemData(HWND tree, HTREEITEM item);
bool IsTreeItemExpanded(HWND tree, HTREEITEM item);

// Applies the action (TVE_EXPAND or TVE_COLLAPSE) to the item, its following
// siblings and everything below them.
void ExpandTreeBranch(HTREEITEM item, HWND tree, UINT action);
// Expands the first top-level item, its first child, and so on down to a leaf.
void ExpandFirstTreePath(HWND tree);
