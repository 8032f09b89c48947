// A tree-view control in which several items can be selected at once: by
// click, Ctrl+click, Shift+click, Shift with the navigation keys, the space
// bar and a rubber band. The selection is the control's own (MultiSelection),
// drawn through custom draw; after each mouse or key action that may change
// it the control sends UM_TREE_SELECTION_CHANGED to its notify window.
//
// The parent must reflect notifications back: the control keeps its maps
// through the reflected delete notifications and draws through the reflected
// custom draw.
#pragma once

#include "panes/MultiSelection.h"

#include <atlwin.h>
#include <atlctrls.h>

#include <string>

class CMultiSelectTreeCtrl
    : public ATL::CWindowImpl<CMultiSelectTreeCtrl, WTL::CTreeViewCtrlT<ATL::CWindow>,
                              ATL::CWinTraitsOR<TVS_SHOWSELALWAYS, 0, ATL::CControlWinTraits>>,
      public WTL::CCustomDraw<CMultiSelectTreeCtrl> {
public:
    DECLARE_WND_SUPERCLASS(L"WTL_MultiSelectTree", WC_TREEVIEWW)

    // The codes of the selection notifications sent to the parent before and
    // after one item's selection changes; a non-zero answer to the first cancels.
    enum { kSelectionChanging = 1, kSelectionChanged = 2 };
    enum Action { ByProgram = 0, ByMouse = 1, ByKeyboard = 2 };

    BEGIN_MSG_MAP(CMultiSelectTreeCtrl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_KEYUP, OnKeyUp)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(TVM_INSERTITEMW, OnInsertItem)
        REFLECTED_NOTIFY_CODE_HANDLER(TVN_DELETEITEMW, OnDeleteItem)
        REFLECTED_NOTIFY_CODE_HANDLER(kSelectionChanging, OnOwnSelectionNotification)
        REFLECTED_NOTIFY_CODE_HANDLER(kSelectionChanged, OnOwnSelectionNotification)
        CHAIN_MSG_MAP_ALT(WTL::CCustomDraw<CMultiSelectTreeCtrl>, 1)
    END_MSG_MAP()

    // The window that hears UM_TREE_SELECTION_CHANGED; none until set.
    void SetNotifyWindow(HWND window) { mNotifyWindow = window; }

    // index: into the selection's entries; a negative one does nothing.
    void SetItemSelection(int index, bool select, Action action);
    void SetItemSelected(HTREEITEM item, bool select, Action action);
    void ClearSelection();
    // Empties the tree; the selection forgets everything at once rather than
    // item by item through the delete notifications.
    BOOL DeleteAllItems();
    HTREEITEM GetFirstSelectedItem() const { return mSelection.FirstSelected(); }
    HTREEITEM GetNextSelectedItem(HTREEITEM item) const { return mSelection.NextSelected(item); }
    int GetSelectedCount() const { return mSelection.SelectedCount(); }
    bool IsItemSelected(HTREEITEM item) const { return mSelection.IsSelected(item); }
    // The caret on the first selected item, scrolled into view.
    void FocusFirstSelected();
    // The item inserted under the key "parent text:text" (top-level: "text").
    HTREEITEM FindPath(const std::wstring& key) const { return mSelection.Find(key); }
    const MultiSelection& Selection() const { return mSelection; }

    DWORD OnPrePaint(int, LPNMCUSTOMDRAW) { return CDRF_NOTIFYITEMDRAW; }
    DWORD OnItemPrePaint(int, LPNMCUSTOMDRAW draw);

protected:
    // Sends the message, without parameters, to the notify window when one is set.
    void SendToNotifyWindow(UINT message);
    void NotifySelectionChanged();

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnInsertItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDeleteItem(int, LPNMHDR, BOOL&);
    LRESULT OnOwnSelectionNotification(int, LPNMHDR, BOOL&) { return 0; }

    LRESULT SendSelectionNotification(UINT code, const MultiSelection::Entry& entry, bool select, Action action);
    // DragDetect takes the button-up when there is no drag: it is posted
    // again, so that the tree's own click tracking still sees it (and the
    // tree does not wait for it for ever).
    bool IsDragged(POINT clientPoint, WPARAM keys, LPARAM lParam);
    void SelectOnly(HTREEITEM item, Action action);
    void SelectRangeBetween(HTREEITEM one, HTREEITEM other, Action action);
    // From item over its following siblings (into expanded children): true when last was met.
    bool SelectItems(HTREEITEM item, HTREEITEM last, Action action);
    void SelectRange(HTREEITEM first, HTREEITEM last, Action action);
    void SelectItemsInRect(const RECT& band);
    void StartBand(POINT at);
    void DrawDragRect(int x, int y);
    int LabelTop(HTREEITEM item) const;
    // A Shift range starts at the anchor; before any Shift key-down, at the caret.
    HTREEITEM RangeStart(HTREEITEM fallback) const;

    HWND mNotifyWindow = nullptr;
    MultiSelection mSelection;
    bool mBandActive = false;
    POINT mBandStart = {};
    POINT mBandEnd = {};
};
