#include "panes/TreeHelpers.h"

#include "common/TahomaFont.h"

#include <atlbase.h>
#include <atlcore.h>

#include <vector>

HFONT CreateTreeFont()
{
    return CreateTahomaFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_ROMAN);
}

ImageListOwner CreateIconList(std::initializer_list<int> iconIds)
{
    ImageListOwner list(ImageList_Create(16, 16, ILC_COLOR32, 0, 1));
    for (int id : iconIds) {
        HICON icon = static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(id),
                                                   IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        ImageList_AddIcon(list.get(), icon);
        // The image list holds its own copy of the picture, so the icon handle can go at once.
        if (icon != nullptr)
            DestroyIcon(icon);
    }
    return list;
}

void SetUpTree(HWND tree, HFONT font, HIMAGELIST icons)
{
    SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    TreeView_SetImageList(tree, icons, TVSIL_NORMAL);
    LONG_PTR style = GetWindowLongPtrW(tree, GWL_STYLE);
    if (!(style & TVS_HASBUTTONS))
        SetWindowLongPtrW(tree, GWL_STYLE, style | TVS_HASBUTTONS);
}

namespace {

bool ReadItemText(HWND tree, HTREEITEM item, std::vector<wchar_t>& buffer)
{
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = buffer.data();
    data.cchTextMax = static_cast<int>(buffer.size());
    // If the read fails, the caller finds an empty text.
    buffer[0] = L'\0';
    return TreeView_GetItem(tree, &data) != FALSE;
}

}  // namespace

std::wstring GetTreeItemText(HWND tree, HTREEITEM item)
{
    std::vector<wchar_t> buffer(100);
    ReadItemText(tree, item, buffer);
    return buffer.data();
}

std::wstring GetFullTreeItemText(HWND tree, HTREEITEM item)
{
    std::vector<wchar_t> buffer(256);
    // A text that fills the buffer may have been cut, so it is read again at twice the size: 255
    // characters fill the first 256 places, and the next try has 512. A failed read also ends the
    // loop.
    while (ReadItemText(tree, item, buffer) && wcslen(buffer.data()) + 1 >= buffer.size())
        buffer.assign(buffer.size() * 2, L'\0');
    return buffer.data();
}

LPARAM GetTreeItemData(HWND tree, HTREEITEM item)
{
    TVITEMW data = {};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    return TreeView_GetItem(tree, &data) ? data.lParam : 0;
}

bool IsTreeItemExpanded(HWND tree, HTREEITEM item)
{
    return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void ExpandTreeBranch(HTREEITEM item, HWND tree, UINT action)
{
    // The loop takes the siblings and recursion only the children, so the call depth follows the
    // tree's depth, not its item count.
    for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
        TreeView_Expand(tree, item, action);
        if (HTREEITEM child = TreeView_GetChild(tree, item))
            ExpandTreeBranch(child, tree, action);
    }
}

void ExpandFirstTreePath(HWND tree)
{
    for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr; item = TreeView_GetChild(tree, item))
        TreeView_Expand(tree, item, TVE_EXPAND);
}
