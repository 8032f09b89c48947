// The grid window's context menu and its commands (copy, copy text, delete,
// add bookmark), and finding and filtering rows by their message text.
#include "grid/CDataGridWTL.h"

#include "grid/TextMatcher.h"
#include "dialogs/RemoveMessageDialog.h"
#include "rows/IRowFactory.h"

#include "GridResources.h"
#include "common/Commander.h"
#include "util/Clipboard.h"
#include "util/ContextMenu.h"
#include "util/IconBitmap.h"
#include "util/Logging.h"

#include <atlgdi.h>
#include <atluser.h>

LRESULT CDataGridWTL::OnRButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (mList)
        ShowContextMenu(wParam, lParam);
    return 0;
}

void CDataGridWTL::ShowContextMenu(WPARAM wParam, LPARAM lParam)
{
    // The menu keeps no copy of the picture: it goes after the menu.
    WTL::CBitmap bookmark;
    WTL::CMenu menu;
    if (!menu.LoadMenu(IDR_GRID_MENU))
        return;
    WTL::CMenuHandle popup = menu.GetSubMenu(0);
    auto icon = static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                              MAKEINTRESOURCEW(IDI_ADD_BOOKMARK), IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon != nullptr)
        bookmark.Attach(IconToBitmap12(WTL::CClientDC(m_hWnd), icon));
    SetMenuItemBitmaps(popup, popup.GetMenuItemCount() - 1, MF_BYPOSITION, bookmark, bookmark);

    POINT cursor{};
    GetCursorPos(&cursor);
    if (mList->SelectedCount() <= 1) {
        SendMessageW(WM_LBUTTONDOWN, wParam, lParam);
        SendMessageW(WM_LBUTTONUP, wParam, lParam);
    }
    mList->ForgetModifiers();
    if (mList->SelectedCount() >= 1)
        TrackPopupMenuAt(popup, cursor, m_hWnd);
}

LRESULT CDataGridWTL::OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    switch (LOWORD(wParam)) {
    case ID_GRID_COPY:
        CopyRows(false);
        break;
    case ID_GRID_COPY_TEXT:
        CopyRows(true);
        break;
    case ID_GRID_DELETE:
        DeleteSelectedRows();
        break;
    case ID_GRID_ADD_BOOKMARK:
        ::SendMessageW(mOwner, UM_ADD_BOOKMARK, 0, 0);
        break;
    default:
        handled = FALSE;
        break;
    }
    return 0;
}

void CDataGridWTL::CopyRows(bool bodiesOnly)
{
    if (!mList)
        return;
    std::wstring text;
    // The rows never change once built: they are read outside the row lock.
    for (const RowPtr& row : mList->RowsToCopy()) {
        if (bodiesOnly)
            text += row->body + L"\r\n";
        else
            row->AppendCopyText(text);
    }
    CopyTextToClipboard(m_hWnd, text);
}

void CDataGridWTL::DeleteSelectedRows()
{
    if (!mList)
        return;
    // The question's own message loop lets the loader and the recorder move
    // rows and the selection: what it asks about is fixed before.
    const std::vector<std::pair<int64_t, int64_t>> messages = mList->GetSelectedRowIds();
    std::vector<int64_t> ids;
    ids.reserve(messages.size());
    for (const auto& message : messages)
        ids.push_back(message.second);
    std::vector<std::wstring> titles;
    if (mCommander != nullptr)
        mCommander->CollectBookmarksWithMessages(ids, titles);
    if (AskDeleteConfirmation(&titles, L"All selected messages will be deleted from Convolog database.")) {
        ::SendMessageW(mOwner, UM_MESSAGES_DELETING, 0, reinterpret_cast<LPARAM>(&messages));
        mList->DropFocus();
        ::SendMessageW(mOwner, UM_HISTORY_CHANGED, 0, 0);
        mList->ClearSelection();
    }
    InvalidateRowSizes();
    UpdateScrollBars();
    Invalidate(TRUE);
    TRACE_METHOD("CDataGridWTL::OnCommand");
    ::SendMessageW(mOwner, UM_UPDATE_STATUS_TEXT, 0, 0);
}

void CDataGridWTL::Find(const std::wstring& text, bool useMask, int step)
{
    if (!mList)
        return;
    int found = mList->FindBody(TextMatcher(text, useMask), step);
    if (found < 0)
        return;
    // Only the user's find bar finds: the row found is the user's choice.
    NoteUserAct();
    FollowInsertedRows();
    mList->SelectOnlyRow(found);
    mList->ScrollToRow(found);
    mDirty = true;
    UpdateScrollBars();
    Invalidate(TRUE);
}

void CDataGridWTL::FindNext(const std::wstring& text, bool useMask)
{
    Find(text, useMask, +1);
}

void CDataGridWTL::FindPrevious(const std::wstring& text, bool useMask)
{
    Find(text, useMask, -1);
}

void CDataGridWTL::Filter(const std::wstring& text, bool useMask, IRowFactory* rows)
{
    if (!mList)
        return;
    SetScrollPos(SB_VERT, 0, TRUE);
    TextMatcher matcher(text, useMask);
    mList->ApplyFilter([matcher](const std::wstring& body) { return matcher.Matches(body); },
                       [rows](const DG_ROW& row) { return rows->CreateStartRow(row); });
}

void CDataGridWTL::SaveRows()
{
    if (mList)
        mList->SaveRows();
}

void CDataGridWTL::RestoreRows()
{
    if (mList)
        mList->RestoreRows();
}
