#include "panes/CMultiSelectTreeCtrl.h"

#include "panes/TreeHelpers.h"
#include "common/CustomMessages.h"

#include <ScopedGdi.h>
#include <atlgdi.h>

#include <algorithm>
#include <utility>

namespace {

// With Shift held these keys extend a range; Left, Right and the rest do not.
bool IsRangeKey(WPARAM key)
{
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

bool IsShiftDown()
{
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

POINT PointOf(LPARAM lParam)
{
    // The words are signed because a captured mouse may be left of or above the window: a low word
    // of 65531 is x = -5.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

RECT Normalised(POINT a, POINT b)
{
    // A band may be dragged up or to the left: (30, 40) and (10, 5) give left 10, top 5, right 30,
    // bottom 40.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// 8 x 8 pixels of alternating bits: the band's dotted lines.
HBRUSH CreateHalftoneBrush()
{
    const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    WTL::CBitmap bitmap;
    bitmap.CreateBitmap(8, 8, 1, 1, pattern);
    // The brush keeps its own copy of the pattern, so the bitmap may go at the end of this scope.
    // The caller must delete the brush.
    return CreatePatternBrush(bitmap);
}

}  // namespace

LRESULT CMultiSelectTreeCtrl::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    LRESULT result = DefWindowProc();
    ModifyStyle(TVS_SHOWSELALWAYS, 0);
    return result;
}

LRESULT CMultiSelectTreeCtrl::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    mSelection.Clear();
    bHandled = FALSE;
    return 0;
}

LRESULT CMultiSelectTreeCtrl::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    LRESULT result = DefWindowProc();
    // Shows the focus rectangle even when a click gave the focus: it marks the caret, which may be
    // on an item that is not selected.
    SendMessage(WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
    return result;
}

void CMultiSelectTreeCtrl::SendToNotifyWindow(UINT message)
{
    if (mNotifyWindow != nullptr)
        ::SendMessageW(mNotifyWindow, message, 0, 0);
}

void CMultiSelectTreeCtrl::NotifySelectionChanged()
{
    SendToNotifyWindow(UM_TREE_SELECTION_CHANGED);
}

LRESULT CMultiSelectTreeCtrl::SendSelectionNotification(UINT code, const MultiSelection::Entry& entry, bool select,
                                                        Action action)
{
    NMTREEVIEWW notification = {};
    notification.hdr.hwndFrom = m_hWnd;
    notification.hdr.idFrom = GetDlgCtrlID();
    notification.hdr.code = code;
    notification.action = action;
    notification.itemNew.hItem = entry.item;
    notification.itemNew.state = select ? TVIS_SELECTED : 0;
    notification.itemNew.stateMask = TVIS_SELECTED;
    notification.itemNew.lParam = GetTreeItemData(m_hWnd, entry.item);
    return ::SendMessageW(GetParent(), WM_NOTIFY, notification.hdr.idFrom, reinterpret_cast<LPARAM>(&notification));
}

void CMultiSelectTreeCtrl::SetItemSelection(int index, bool select, Action action)
{
    if (index < 0 || index >= mSelection.Count() || mSelection.At(index).selected == select)
        return;
    // A copy, not a reference: the parent may add or remove entries during the first notification,
    // and the second one still needs the item.
    const MultiSelection::Entry entry = mSelection.At(index);
    if (SendSelectionNotification(kSelectionChanging, entry, select, action) != 0)
        return;
    // The parent may have changed the tree while it was asked.
    index = mSelection.IndexOf(entry.item);
    if (index < 0)
        return;
    mSelection.SetSelected(index, select);
    RECT row;
    if (GetItemRect(entry.item, &row, FALSE))
        InvalidateRect(&row, TRUE);
    SendSelectionNotification(kSelectionChanged, entry, select, action);
}

void CMultiSelectTreeCtrl::SetItemSelected(HTREEITEM item, bool select, Action action)
{
    SetItemSelection(mSelection.IndexOf(item), select, action);
}

void CMultiSelectTreeCtrl::ClearSelection()
{
    // The count is read again on each pass because the parent may delete items while it is
    // notified. An item whose change the parent refuses stays selected.
    for (int i = 0; i < mSelection.Count(); ++i)
        SetItemSelection(i, false, ByProgram);
}

BOOL CMultiSelectTreeCtrl::DeleteAllItems()
{
    mSelection.Clear();
    return WTL::CTreeViewCtrlT<ATL::CWindow>::DeleteAllItems();
}

void CMultiSelectTreeCtrl::SelectOnly(HTREEITEM item, Action action)
{
    // Entries already in the wanted state are skipped by SetItemSelection, so a click on the only
    // selected item sends no item notifications.
    for (int i = 0; i < mSelection.Count(); ++i)
        SetItemSelection(i, mSelection.At(i).item == item, action);
}

void CMultiSelectTreeCtrl::FocusFirstSelected()
{
    if (HTREEITEM first = mSelection.FirstSelected()) {
        Select(first, TVGN_CARET);
        EnsureVisible(first);
    }
}

int CMultiSelectTreeCtrl::LabelTop(HTREEITEM item) const
{
    RECT label = {};
    // Serves only to tell which of two items is higher; an item without a rectangle counts as 0.
    return GetItemRect(item, &label, TRUE) ? label.top : 0;
}

HTREEITEM CMultiSelectTreeCtrl::RangeStart(HTREEITEM fallback) const
{
    if (mSelection.Anchor() != nullptr)
        return mSelection.Anchor();
    HTREEITEM caret = GetSelectedItem();
    return caret != nullptr ? caret : fallback;
}

bool CMultiSelectTreeCtrl::SelectItems(HTREEITEM item, HTREEITEM last, Action action)
{
    // An item comes before its children and these before its next sibling, which is the order of
    // the rows on the screen. Children of a collapsed item are passed over.
    for (; item != nullptr; item = GetNextSiblingItem(item)) {
        SetItemSelected(item, true, action);
        if (item == last)
            return true;
        if (IsTreeItemExpanded(m_hWnd, item) && SelectItems(GetChildItem(item), last, action))
            return true;
    }
    return false;
}

void CMultiSelectTreeCtrl::SelectRange(HTREEITEM first, HTREEITEM last, Action action)
{
    if (SelectItems(first, last, action))
        return;
    HTREEITEM parent = GetParentItem(first);
    if (parent == nullptr)
        return;
    // Reached when the range leaves the first item's branch. From the last child of one group to a
    // child of the next expanded group, the walk above ends with the first group, and this one
    // goes on at the second.
    for (HTREEITEM item = GetNextSiblingItem(parent); item != nullptr; item = GetNextSiblingItem(item))
        if (SelectItems(item, last, action))
            return;
}

void CMultiSelectTreeCtrl::SelectRangeBetween(HTREEITEM one, HTREEITEM other, Action action)
{
    // The walk only goes downwards, so the upper item must come first: an anchor on row 5 and a
    // caret on row 2 select rows 2 to 5.
    if (LabelTop(other) < LabelTop(one))
        std::swap(one, other);
    SelectRange(one, other, action);
}

LRESULT CMultiSelectTreeCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (wParam == VK_SHIFT)
        mSelection.SetAnchor(GetSelectedItem());
    // The tree has not moved the caret yet. A caret still at the range's start means that a new
    // range begins, so the old selection goes; once the caret has left the start, further keys
    // keep what is selected.
    if (IsShiftDown() && IsRangeKey(wParam) && GetSelectedItem() == RangeStart(nullptr))
        for (int i = 0; i < mSelection.Count(); ++i)
            SetItemSelection(i, false, ByKeyboard);
    NotifySelectionChanged();
    bHandled = FALSE;
    return 0;
}

LRESULT CMultiSelectTreeCtrl::OnKeyUp(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    HTREEITEM caret = GetSelectedItem();
    if (IsShiftDown() && IsRangeKey(wParam) && caret != nullptr) {
        // By key-up the tree has moved the caret, so the range can now be taken up to it. This is
        // why the work is split between the two handlers.
        SelectRangeBetween(RangeStart(caret), caret, ByKeyboard);
        SetItemSelected(caret, true, ByKeyboard);
    }
    NotifySelectionChanged();
    bHandled = FALSE;
    return 0;
}

LRESULT CMultiSelectTreeCtrl::OnChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (wParam != L' ') {
        bHandled = FALSE;
        return 0;
    }
    const int index = mSelection.IndexOf(GetSelectedItem());
    // The space is not passed on to the tree. No UM_TREE_SELECTION_CHANGED is sent from here,
    // since the key's WM_KEYUP sends it.
    if (index >= 0)
        SetItemSelection(index, !mSelection.At(index).selected, ByKeyboard);
    return 0;
}

bool CMultiSelectTreeCtrl::IsDragged(POINT clientPoint, WPARAM keys, LPARAM lParam)
{
    POINT screen = clientPoint;
    ClientToScreen(&screen);
    if (::DragDetect(m_hWnd, screen))
        return true;
    MSG up;
    // Posts the button-up only when none is waiting in the queue, so that the tree does not get
    // two. The left button's flag is cleared, as the button is no longer down.
    if (!PeekMessageW(&up, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
        PostMessage(WM_LBUTTONUP, keys & ~MK_LBUTTON, lParam);
    return false;
}

void CMultiSelectTreeCtrl::StartBand(POINT at)
{
    // Pending painting goes first, or it would later wipe parts of the inverted band. mBandActive
    // is set last because it means that a band ending at mBandEnd is on the screen and has to be
    // erased.
    UpdateWindow();
    SetCapture();
    mBandStart = mBandEnd = at;
    DrawDragRect(at.x, at.y);
    mBandActive = true;
}

LRESULT CMultiSelectTreeCtrl::OnLButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    const POINT at = PointOf(lParam);
    UINT flags = 0;
    HTREEITEM item = HitTest(at, &flags);
    const bool outsideItems = item == nullptr || (flags & TVHT_ONITEMRIGHT);
    if (outsideItems) {
        // Without a drag, a press outside the items leaves the selection as it is.
        if (IsDragged(at, wParam, lParam)) {
            StartBand(at);
            bHandled = TRUE;
        }
        return 0;
    }
    if (flags & TVHT_ONITEMBUTTON)
        return 0;
    const int index = mSelection.IndexOf(item);
    if (index < 0)
        return 0;
    // The drag test comes last because it waits for the mouse. It runs before any selection
    // change, as SelectOnly would otherwise reduce several items to one before they could be
    // dragged. The tree does not see a press that starts a drag, so the notification is sent here.
    if (mSelection.At(index).selected && !(GetStyle() & TVS_DISABLEDRAGDROP) && IsDragged(at, wParam, lParam)) {
        NMTREEVIEWW drag = {};
        drag.hdr.hwndFrom = m_hWnd;
        drag.hdr.idFrom = GetDlgCtrlID();
        drag.hdr.code = TVN_BEGINDRAGW;
        drag.itemNew.hItem = item;
        drag.itemNew.lParam = GetTreeItemData(m_hWnd, item);
        ::SendMessageW(GetParent(), WM_NOTIFY, drag.hdr.idFrom, reinterpret_cast<LPARAM>(&drag));
        bHandled = TRUE;
        return 0;
    }
    if (wParam & MK_SHIFT)
        SelectRangeBetween(RangeStart(item), item, ByMouse);
    else if (wParam & MK_CONTROL)
        SetItemSelection(index, !mSelection.At(index).selected, ByMouse);
    else
        SelectOnly(item, ByMouse);
    NotifySelectionChanged();
    return 0;
}

LRESULT CMultiSelectTreeCtrl::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Releasing the capture sends WM_CAPTURECHANGED, whose handler erases the band; a capture lost
    // to another window ends the band in the same way.
    if (mBandActive)
        ReleaseCapture();
    NotifySelectionChanged();
    bHandled = FALSE;
    return 0;
}

LRESULT CMultiSelectTreeCtrl::OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    if (mBandActive) {
        DrawDragRect(mBandEnd.x, mBandEnd.y);
        mBandActive = false;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CMultiSelectTreeCtrl::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    if (!mBandActive)
        return 0;
    const POINT at = PointOf(lParam);
    // The order matters: the old band is erased, the changed rows are painted at once, and only
    // then is the new band inverted over them. Otherwise the next erasing would leave stray dots.
    DrawDragRect(mBandEnd.x, mBandEnd.y);
    SelectItemsInRect(Normalised(mBandStart, at));
    UpdateWindow();
    DrawDragRect(at.x, at.y);
    mBandEnd = at;
    return 0;
}

void CMultiSelectTreeCtrl::SelectItemsInRect(const RECT& band)
{
    // Starts at the first row in view, so rows scrolled off above it keep their state; the rows
    // from there on lose their selection when the band does not touch their label.
    for (HTREEITEM item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        RECT label = {};
        RECT common;
        const bool touched = GetItemRect(item, &label, TRUE) && IntersectRect(&common, &label, &band);
        SetItemSelected(item, touched, ByMouse);
    }
}

void CMultiSelectTreeCtrl::DrawDragRect(int x, int y)
{
    const RECT band = Normalised(mBandStart, {x, y});
    const int width = band.right - band.left;
    const int height = band.bottom - band.top;
    WTL::CClientDC dc(m_hWnd);
    WTL::CBrush brush(CreateHalftoneBrush());
    WTL::ScopedSelectObject brushInDc(dc, brush);
    dc.PatBlt(band.left, band.top, width, 1, PATINVERT);
    dc.PatBlt(band.left, band.bottom - 1, width, 1, PATINVERT);
    dc.PatBlt(band.left, band.top + 1, 1, height - 2, PATINVERT);
    dc.PatBlt(band.right - 1, band.top + 1, 1, height - 2, PATINVERT);
}

LRESULT CMultiSelectTreeCtrl::OnInsertItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The tree inserts first, because the selection's entry needs the new handle.
    auto item = reinterpret_cast<HTREEITEM>(DefWindowProc(uMsg, wParam, lParam));
    if (item == nullptr)
        return 0;
    const auto* request = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
    std::wstring key;
    // LPSTR_TEXTCALLBACKW is a marker and not an address, so it must not be read as text.
    if ((request->item.mask & TVIF_TEXT) && request->item.pszText != nullptr &&
        request->item.pszText != LPSTR_TEXTCALLBACKW)
        key = request->item.pszText;
    // Only the direct parent counts: "b" under "a" is kept as "a:b", whatever is above "a".
    if (HTREEITEM parent = GetParentItem(item))
        key = GetTreeItemText(m_hWnd, parent) + L":" + key;
    mSelection.Add(item, key);
    return reinterpret_cast<LRESULT>(item);
}

LRESULT CMultiSelectTreeCtrl::OnDeleteItem(int, LPNMHDR header, BOOL&)
{
    // Forgets the handle, whose value the tree may give to a later item.
    mSelection.Remove(reinterpret_cast<LPNMTREEVIEWW>(header)->itemOld.hItem);
    return 0;
}

DWORD CMultiSelectTreeCtrl::OnItemPrePaint(int, LPNMCUSTOMDRAW draw)
{
    auto* tree = reinterpret_cast<LPNMTVCUSTOMDRAW>(draw);
    const int index = mSelection.IndexOf(reinterpret_cast<HTREEITEM>(draw->dwItemSpec));
    if (index < 0)
        return CDRF_DODEFAULT;
    const MultiSelection::Entry& entry = mSelection.At(index);
    // The tree takes its colours from the record after this stage, so the
    // record is set, not only the device context.
    if (entry.selected) {
        tree->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        tree->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
    } else {
        if (entry.text != CLR_INVALID)
            tree->clrText = entry.text;
        if (entry.back != CLR_INVALID)
            tree->clrTextBk = entry.back;
        // The tree would paint its caret item as selected although it is not in this selection. It
        // gets plain colours instead: the entry's own, else the tree's, else the system's window
        // colours.
        if (draw->uItemState & CDIS_SELECTED) {
            COLORREF text = entry.text != CLR_INVALID ? entry.text : TreeView_GetTextColor(m_hWnd);
            COLORREF back = entry.back != CLR_INVALID ? entry.back : TreeView_GetBkColor(m_hWnd);
            tree->clrText = text != CLR_INVALID ? text : GetSysColor(COLOR_WINDOWTEXT);
            tree->clrTextBk = back != CLR_INVALID ? back : GetSysColor(COLOR_WINDOW);
            ::SetTextColor(draw->hdc, tree->clrText);
            ::SetBkColor(draw->hdc, tree->clrTextBk);
        }
    }
    if (entry.font != nullptr)
        SelectObject(draw->hdc, entry.font);
    // Tells the tree to use the font and colours set here.
    return CDRF_NEWFONT;
}
