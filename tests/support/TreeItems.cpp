/*
 * Finds tree items by comparing the texts that the control itself returns.
 */
#include "TreeItems.h"

std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[1024] = L"";
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 1024;
    TreeView_GetItem(tree, &data);
    return text;
}

HTREEITEM ChildByText(HWND tree, HTREEITEM parent, const std::wstring& text)
{
    HTREEITEM child =
        parent == nullptr || parent == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
    // Siblings are compared from the first on and their own children are not searched, so of two
    // equal texts the earlier item wins.
    for (; child != nullptr; child = TreeView_GetNextSibling(tree, child))
        if (ItemText(tree, child) == text)
            return child;
    return nullptr;
}
