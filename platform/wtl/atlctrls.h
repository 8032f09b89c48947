// Common-control wrappers: each holds the control's window handle and turns
// every method into the matching control message. CCustomDraw dispatches the
// stages of NM_CUSTOMDRAW, sent directly or reflected by the parent.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atlwin.h>

namespace WTL {

// Lays down the frame that the control templates below repeat: a constructor and an assignment
// that take a window handle, the window class name, and methods that send messages through TBase.
// With CWindow as TBase the wrapper stores nothing but the handle, so copies refer to the same
// window, and assigning another handle leaves the old window as it was. Calls need a live window
// and return once the control has answered. Members of TBase are reached with this->, since TBase
// is a template parameter and its names are not looked up otherwise.
template <class TBase>
class CButtonT : public TBase {
public:
    CButtonT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CButtonT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return WC_BUTTONW; }

    UINT GetState() const { return static_cast<UINT>(this->SendMessage(BM_GETSTATE)); }
    void SetState(BOOL bHighlight) { this->SendMessage(BM_SETSTATE, bHighlight); }
    // BST_UNCHECKED is 0, BST_CHECKED 1 and BST_INDETERMINATE 2, so a plain truth test takes a
    // three-state button's grey state for checked.
    int GetCheck() const { return static_cast<int>(this->SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { this->SendMessage(BM_SETCHECK, nCheck); }
    // The button kind lives in the low word, the general window styles in the high word:
    // 0x50000003 (child, visible, automatic check box) gives 3.
    UINT GetButtonStyle() const { return static_cast<UINT>(this->GetStyle()) & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { this->SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // Hands back the image shown before, null when there was none. The button does not destroy the
    // icon, so freeing it stays with the caller.
    HICON SetIcon(HICON hIcon) {
        return reinterpret_cast<HICON>(this->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
    }
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(this->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    void Click() { this->SendMessage(BM_CLICK); }
};
typedef CButtonT<ATL::CWindow> CButton;

template <class TBase>
class CEditT : public TBase {
public:
    CEditT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CEditT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return WC_EDITW; }

    // Selects from nStartChar up to but not including nEndChar; 0 and -1 select everything, and -1
    // as the start drops the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
        this->SendMessage(EM_SETSEL, nStartChar, nEndChar);
        // EM_SETSEL alone does not scroll, so the caret could end up out of view.
        if (!bNoScroll) this->SendMessage(EM_SCROLLCARET);
    }
    // Start in the low word, end in the high word: a selection from 3 to 7 gives 0x00070003. Each
    // half has 16 bits, so this form cannot describe places beyond 65535.
    DWORD GetSel() const { return static_cast<DWORD>(this->SendMessage(EM_GETSEL)); }
    void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE) {
        this->SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
    }
    void SetLimitText(UINT nMax) { this->SendMessage(EM_SETLIMITTEXT, nMax); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(this->SendMessage(EM_SETREADONLY, bReadOnly)); }
    void SetMargins(UINT nLeft, UINT nRight) {
        // Both flags are given, so both margins change: 4 and 8 travel as 0x00080004.
        this->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
    }
    int GetLineCount() const { return static_cast<int>(this->SendMessage(EM_GETLINECOUNT)); }
    void ScrollCaret() { this->SendMessage(EM_SCROLLCARET); }
    void Clear() { this->SendMessage(WM_CLEAR); }
    void Copy() { this->SendMessage(WM_COPY); }
};
typedef CEditT<ATL::CWindow> CEdit;

template <class TBase>
class CListBoxT : public TBase {
public:
    CListBoxT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CListBoxT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return WC_LISTBOXW; }

    int GetCount() const { return static_cast<int>(this->SendMessage(LB_GETCOUNT)); }
    // In a list with LBS_SORT the returned index is the sorted place, not necessarily the end;
    // negative results are errors.
    int AddString(LPCWSTR lpszItem) { return static_cast<int>(this->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
    int InsertString(int nIndex, LPCWSTR lpszItem) {
        return static_cast<int>(this->SendMessage(LB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Returns how many items remain. Items behind the deleted one move down by one, so a loop that
    // deletes several has to run from the end.
    int DeleteString(UINT nIndex) { return static_cast<int>(this->SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { this->SendMessage(LB_RESETCONTENT); }
    int GetCurSel() const { return static_cast<int>(this->SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return static_cast<int>(this->SendMessage(LB_SETCURSEL, nSelect)); }
    // No buffer size is passed, so the buffer must hold GetTextLen(nIndex) + 1 characters: 6 for a
    // text of 5.
    int GetText(int nIndex, LPWSTR lpszBuffer) const {
        return static_cast<int>(this->SendMessage(LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    int GetTextLen(int nIndex) const { return static_cast<int>(this->SendMessage(LB_GETTEXTLEN, nIndex)); }
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(this->SendMessage(LB_GETITEMDATA, nIndex)); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return static_cast<int>(this->SendMessage(LB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData)));
    }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        // The height sits in the low word. The index matters for lists with LBS_OWNERDRAWVARIABLE;
        // others have one height, set with index 0.
        return static_cast<int>(this->SendMessage(LB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return static_cast<int>(this->SendMessage(LB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect)));
    }
};
typedef CListBoxT<ATL::CWindow> CListBox;

// Owns nothing: Destroy is explicit, as image lists are often handed to a
// control that keeps using them.
class CImageList {
public:
    // Public and shared by plain copying: two wrappers may hold the same list, and neither
    // destroys it when it goes out of scope.
    HIMAGELIST m_hImageList;

    CImageList(HIMAGELIST hImageList = nullptr) : m_hImageList(hImageList) {}
    CImageList& operator=(HIMAGELIST hImageList) { m_hImageList = hImageList; return *this; }
    operator HIMAGELIST() const { return m_hImageList; }
    bool IsNull() const { return m_hImageList == nullptr; }

    // Overwrites the handle without destroying the list held before; Destroy or Detach comes first
    // when there is one. On failure the handle is null.
    HIMAGELIST Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
        m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
        return m_hImageList;
    }
    BOOL Destroy() {
        if (m_hImageList == nullptr) return FALSE;
        BOOL ok = ImageList_Destroy(m_hImageList);
        // Cleared so that a second Destroy returns FALSE at once instead of passing a dead handle
        // on. Copies of this wrapper still hold the old value.
        m_hImageList = nullptr;
        return ok;
    }
    void Attach(HIMAGELIST hImageList) { m_hImageList = hImageList; }
    HIMAGELIST Detach() { HIMAGELIST h = m_hImageList; m_hImageList = nullptr; return h; }

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    int Add(HBITMAP hBitmap, HBITMAP hBitmapMask = nullptr) { return ImageList_Add(m_hImageList, hBitmap, hBitmapMask); }
    // Builds the mask from the bitmap: pixels of colour crMask become transparent. The overload
    // above takes a ready mask instead.
    int Add(HBITMAP hBitmap, COLORREF crMask) { return ImageList_AddMasked(m_hImageList, hBitmap, crMask); }
    int AddIcon(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    int ReplaceIcon(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // Images behind the removed one move down by one, so indexes stored elsewhere, such as in tree
    // items, then point to another image.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    BOOL RemoveAll() { return ImageList_RemoveAll(m_hImageList); }
    // Makes a new icon each time; the caller must free it with DestroyIcon.
    HICON GetIcon(int nIndex, UINT uFlags = ILD_NORMAL) const { return ImageList_GetIcon(m_hImageList, nIndex, uFlags); }
    BOOL GetIconSize(int& cx, int& cy) const { return ImageList_GetIconSize(m_hImageList, &cx, &cy); }
    BOOL Draw(HDC hDC, int nImage, int x, int y, UINT nStyle) { return ImageList_Draw(m_hImageList, nImage, hDC, x, y, nStyle); }
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
};

template <class TBase>
class CToolTipCtrlT : public TBase {
public:
    CToolTipCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CToolTipCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return TOOLTIPS_CLASSW; }

    HWND Create(HWND hWndParent, ATL::_U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, ATL::_U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) {
        // Puts the class name in front and leaves the rest to TBase. The class has to be
        // registered by the common controls library beforehand, otherwise the result is null.
        return TBase::Create(GetWndClassName(), hWndParent, rect, szWindowName, dwStyle, dwExStyle, MenuOrID, lpCreateParam);
    }
    // The caller sets cbSize and the tool's window and id; DelTool and UpdateTipText find the tool
    // again by that window and id.
    BOOL AddTool(LPTOOLINFOW lpToolInfo) { return static_cast<BOOL>(this->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(lpToolInfo))); }
    void DelTool(LPTOOLINFOW lpToolInfo) { this->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(lpToolInfo)); }
    void UpdateTipText(LPTOOLINFOW lpToolInfo) { this->SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(lpToolInfo)); }
    void Activate(BOOL bActivate) { this->SendMessage(TTM_ACTIVATE, bActivate); }
    // Needed for tools added without TTF_SUBCLASS: the tooltip learns of the mouse over them
    // through messages relayed here.
    void RelayEvent(LPMSG lpMsg) { this->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
    int SetMaxTipWidth(int nWidth) { return static_cast<int>(this->SendMessage(TTM_SETMAXTIPWIDTH, 0, nWidth)); }
    int GetToolCount() const { return static_cast<int>(this->SendMessage(TTM_GETTOOLCOUNT)); }
    void TrackActivate(LPTOOLINFOW lpToolInfo, BOOL bActivate) {
        this->SendMessage(TTM_TRACKACTIVATE, bActivate, reinterpret_cast<LPARAM>(lpToolInfo));
    }
    // Screen coordinates, 16 bits each: x 300 and y 200 pack as 0x00C8012C.
    void TrackPosition(int xPos, int yPos) { this->SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(xPos, yPos)); }
};
typedef CToolTipCtrlT<ATL::CWindow> CToolTipCtrl;

template <class TBase>
class CListViewCtrlT : public TBase {
public:
    CListViewCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CListViewCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return WC_LISTVIEWW; }

    HWND Create(HWND hWndParent, ATL::_U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, ATL::_U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) {
        return TBase::Create(GetWndClassName(), hWndParent, rect, szWindowName, dwStyle, dwExStyle, MenuOrID, lpCreateParam);
    }
    // Styles outside dwExMask stay as they are, but a mask of 0 replaces the whole set. With
    // LVS_EX_CHECKBOXES as mask and 0 as style, the check boxes alone go.
    DWORD SetExtendedListViewStyle(DWORD dwExStyle, DWORD dwExMask = 0) {
        return static_cast<DWORD>(this->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, dwExMask, dwExStyle));
    }
    DWORD GetExtendedListViewStyle() const { return static_cast<DWORD>(this->SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    int GetItemCount() const { return static_cast<int>(this->SendMessage(LVM_GETITEMCOUNT)); }
    int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1) {
        LVCOLUMNW column = {};
        // A negative nWidth leaves LVCF_WIDTH out, so the -1 in cx below is ignored; 0 counts as a
        // real width.
        column.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0);
        column.fmt = nFormat;
        column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
        column.cx = nWidth;
        return static_cast<int>(this->SendMessage(LVM_INSERTCOLUMNW, nCol, reinterpret_cast<LPARAM>(&column)));
    }
    BOOL SetColumnWidth(int nCol, int cx) { return static_cast<BOOL>(this->SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0))); }
    // Makes the row with its first column's text; the other columns come through SetItemText. Use
    // the returned index afterwards, as a sorted list may place the row elsewhere.
    int InsertItem(int nItem, LPCWSTR lpszItem) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = nItem;
        item.pszText = const_cast<LPWSTR>(lpszItem);
        return InsertItem(&item);
    }
    int InsertItem(const LVITEMW* pItem) { return static_cast<int>(this->SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(this->SendMessage(LVM_DELETEITEM, nItem)); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(this->SendMessage(LVM_DELETEALLITEMS)); }
    // nLen counts the terminating zero: a buffer of 10 takes 9 characters and longer text is cut.
    // The result is the number of characters copied.
    int GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = lpszText;
        item.cchTextMax = nLen;
        return static_cast<int>(this->SendMessage(LVM_GETITEMTEXTW, nItem, reinterpret_cast<LPARAM>(&item)));
    }
    BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = const_cast<LPWSTR>(lpszText);
        return static_cast<BOOL>(this->SendMessage(LVM_SETITEMTEXTW, nItem, reinterpret_cast<LPARAM>(&item)));
    }
    DWORD_PTR GetItemData(int nItem) const {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = nItem;
        this->SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // The structure began as zeros, so a row that cannot be read gives 0, the same as a row
        // whose data is 0.
        return static_cast<DWORD_PTR>(item.lParam);
    }
    BOOL SetItemData(int nItem, DWORD_PTR dwData) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = nItem;
        item.lParam = static_cast<LPARAM>(dwData);
        return static_cast<BOOL>(this->SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    UINT GetItemState(int nItem, UINT nMask) const { return static_cast<UINT>(this->SendMessage(LVM_GETITEMSTATE, nItem, nMask)); }
    // Bits outside nStateMask keep their value, and an nItem of -1 applies the change to every
    // row. LVIS_SELECTED as mask and 0 as state thus clear the whole selection.
    BOOL SetItemState(int nItem, UINT nState, UINT nStateMask) {
        LVITEMW item = {};
        item.state = nState;
        item.stateMask = nStateMask;
        return static_cast<BOOL>(this->SendMessage(LVM_SETITEMSTATE, nItem, reinterpret_cast<LPARAM>(&item)));
    }
    // The state image of a list with check boxes: 1 unchecked, 2 checked.
    BOOL GetCheckState(int nIndex) const { return ((GetItemState(nIndex, LVIS_STATEIMAGEMASK) >> 12) - 1) != 0; }
    BOOL SetCheckState(int nItem, BOOL bCheck) {
        // Image 1 becomes 0x1000 and image 2 becomes 0x2000, the bits that LVIS_STATEIMAGEMASK
        // (0xF000) covers; selection and focus are untouched.
        return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    // Searches after nItem, which itself is not tested; -1 starts at the first row, and -1 comes
    // back when no row fits. Passing each result back in walks the matches.
    int GetNextItem(int nItem, int nFlags) const { return static_cast<int>(this->SendMessage(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0))); }
    int GetSelectedIndex() const { return GetNextItem(-1, LVNI_ALL | LVNI_SELECTED); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return static_cast<BOOL>(this->SendMessage(LVM_ENSUREVISIBLE, nItem, bPartialOK)); }
    // Returns the former list. Without LVS_SHAREIMAGELISTS the control destroys its lists along
    // with itself, so they must not be destroyed elsewhere as well.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType) {
        return reinterpret_cast<HIMAGELIST>(this->SendMessage(LVM_SETIMAGELIST, nImageListType, reinterpret_cast<LPARAM>(hImageList)));
    }
    // Set pt in client coordinates before the call; the structure receives the flags and the row,
    // and -1 means no row was hit.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const {
        return static_cast<int>(this->SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
};
typedef CListViewCtrlT<ATL::CWindow> CListViewCtrl;

template <class TBase>
class CTreeViewCtrlT : public TBase {
public:
    CTreeViewCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CTreeViewCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return WC_TREEVIEWW; }

    HWND Create(HWND hWndParent, ATL::_U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, ATL::_U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) {
        return TBase::Create(GetWndClassName(), hWndParent, rect, szWindowName, dwStyle, dwExStyle, MenuOrID, lpCreateParam);
    }

    HTREEITEM InsertItem(LPTVINSERTSTRUCTW lpInsertStruct) {
        return reinterpret_cast<HTREEITEM>(this->SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
    }
    // Passes zeros for images, state and data; with TVIF_TEXT as the mask the control ignores
    // them.
    HTREEITEM InsertItem(LPCWSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
        return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
    }
    HTREEITEM InsertItem(LPCWSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hInsertAfter) {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                          hParent, hInsertAfter);
    }
    // The two shorter text overloads end here, and this one fills the structure for the first
    // overload. nMask decides which values count: lParam is ignored without TVIF_PARAM, nState
    // without TVIF_STATE. A null parent means the root, and a null result a failed insert.
    HTREEITEM InsertItem(UINT nMask, LPCWSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
        TVINSERTSTRUCTW insert = {};
        insert.hParent = hParent;
        insert.hInsertAfter = hInsertAfter;
        insert.item.mask = nMask;
        insert.item.pszText = const_cast<LPWSTR>(lpszItem);
        insert.item.iImage = nImage;
        insert.item.iSelectedImage = nSelectedImage;
        insert.item.state = nState;
        insert.item.stateMask = nStateMask;
        insert.item.lParam = lParam;
        return InsertItem(&insert);
    }
    // Removes the item with everything below it; the handles of all those items are dead
    // afterwards.
    BOOL DeleteItem(HTREEITEM hItem) { return static_cast<BOOL>(this->SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM hItem, UINT nCode = TVE_EXPAND) {
        return static_cast<BOOL>(this->SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    UINT GetCount() const { return static_cast<UINT>(this->SendMessage(TVM_GETCOUNT)); }
    // The navigation getters below rest on this call and differ in nCode. Those that ask about the
    // control itself, such as the root or the selection, pass a null item; null comes back when
    // there is no such item.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const {
        return reinterpret_cast<HTREEITEM>(this->SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    // nCode picks what moves: TVGN_CARET the selection, TVGN_DROPHILITE the drop highlight. A null
    // item removes the one or the other.
    BOOL Select(HTREEITEM hItem, UINT nCode) { return static_cast<BOOL>(this->SendMessage(TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem))); }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL GetItem(LPTVITEMW pItem) const { return static_cast<BOOL>(this->SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItem(LPTVITEMW pItem) { return static_cast<BOOL>(this->SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL GetItemText(HTREEITEM hItem, LPWSTR lpstrText, int nLen) const {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = lpstrText;
        item.cchTextMax = nLen;
        return GetItem(&item);
    }
    BOOL SetItemText(HTREEITEM hItem, LPCWSTR lpszItem) {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = const_cast<LPWSTR>(lpszItem);
        return SetItem(&item);
    }
    DWORD_PTR GetItemData(HTREEITEM hItem) const {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_PARAM;
        // 0 also stands for a failed read, so callers that store 0 cannot tell the two apart.
        return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
    }
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_PARAM;
        item.lParam = static_cast<LPARAM>(dwData);
        return SetItem(&item);
    }
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const {
        return static_cast<UINT>(this->SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
    }
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_STATE;
        // stateMask limits the change: TVIS_BOLD in both fields makes the item bold and leaves its
        // expanded and selected bits alone.
        item.state = nState;
        item.stateMask = nStateMask;
        return SetItem(&item);
    }
    // The selected item draws the second index, so an image that should not change on selection is
    // passed twice.
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.iImage = nImage;
        item.iSelectedImage = nSelectedImage;
        return SetItem(&item);
    }
    BOOL ItemHasChildren(HTREEITEM hItem) const {
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_CHILDREN;
        GetItem(&item);
        // Reads the stored child flag, not the number of real children: an item whose flag was set
        // ahead of filling it counts. A failed read leaves the zero and gives FALSE.
        return item.cChildren != 0;
    }
    // The rectangle carries data both ways: the item's handle is written over its first bytes,
    // where the control looks for it, and is then replaced by the coordinates. FALSE means the
    // item is not visible, for example below a collapsed parent, and the rectangle holds no
    // coordinates.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
        *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
        return static_cast<BOOL>(this->SendMessage(TVM_GETITEMRECT, bTextOnly, reinterpret_cast<LPARAM>(lpRect)));
    }
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const {
        return reinterpret_cast<HTREEITEM>(this->SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    HTREEITEM HitTest(POINT pt, UINT* pFlags) const {
        TVHITTESTINFO info = {};
        info.pt = pt;
        HTREEITEM hItem = HitTest(&info);
        if (pFlags != nullptr) *pFlags = info.flags;
        return hItem;
    }
    BOOL EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(this->SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem))); }
    BOOL SortChildren(HTREEITEM hItem, BOOL bRecurse = FALSE) {
        return static_cast<BOOL>(this->SendMessage(TVM_SORTCHILDREN, bRecurse, reinterpret_cast<LPARAM>(hItem)));
    }
    // The callback in pSort receives the lParam of the two items, not their handles, so the items
    // need data set by InsertItem or SetItemData first.
    BOOL SortChildrenCB(LPTVSORTCB pSort, BOOL bRecurse = FALSE) {
        return static_cast<BOOL>(this->SendMessage(TVM_SORTCHILDRENCB, bRecurse, reinterpret_cast<LPARAM>(pSort)));
    }
    // Unlike a list view, a tree does not destroy its image list, which stays the caller's to free
    // after the tree is gone.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType = TVSIL_NORMAL) {
        return reinterpret_cast<HIMAGELIST>(this->SendMessage(TVM_SETIMAGELIST, nImageListType, reinterpret_cast<LPARAM>(hImageList)));
    }
    HIMAGELIST GetImageList(int nImageListType = TVSIL_NORMAL) const {
        return reinterpret_cast<HIMAGELIST>(this->SendMessage(TVM_GETIMAGELIST, nImageListType));
    }
    int GetItemHeight() const { return static_cast<int>(this->SendMessage(TVM_GETITEMHEIGHT)); }
    int SetItemHeight(int cyHeight) { return static_cast<int>(this->SendMessage(TVM_SETITEMHEIGHT, cyHeight)); }
    // How many rows fit in the window at full height, not how many items there are to show.
    UINT GetVisibleCount() const { return static_cast<UINT>(this->SendMessage(TVM_GETVISIBLECOUNT)); }
    UINT GetIndent() const { return static_cast<UINT>(this->SendMessage(TVM_GETINDENT)); }
    COLORREF SetBkColor(COLORREF clr) { return static_cast<COLORREF>(this->SendMessage(TVM_SETBKCOLOR, 0, clr)); }
    COLORREF SetTextColor(COLORREF clr) { return static_cast<COLORREF>(this->SendMessage(TVM_SETTEXTCOLOR, 0, clr)); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(this->SendMessage(TVM_GETEDITCONTROL)); }
};
typedef CTreeViewCtrlT<ATL::CWindow> CTreeViewCtrl;

template <class TBase>
class CToolBarCtrlT : public TBase {
public:
    CToolBarCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CToolBarCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return TOOLBARCLASSNAMEW; }

    // Must be sent before any button is added or inserted: the control learns from the size which
    // TBBUTTON layout the caller was built with.
    void SetButtonStructSize(int nSize = sizeof(TBBUTTON)) { this->SendMessage(TB_BUTTONSTRUCTSIZE, nSize); }
    int GetButtonCount() const { return static_cast<int>(this->SendMessage(TB_BUTTONCOUNT)); }
    // Takes a position, as do InsertButton, DeleteButton and GetItemRect; calls with nID take a
    // command id. CommandToIndex turns an id into a position, -1 when absent.
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const {
        return static_cast<BOOL>(this->SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(lpButton)));
    }
    BOOL AddButtons(int nNumButtons, LPCTBBUTTON lpButtons) {
        return static_cast<BOOL>(this->SendMessage(TB_ADDBUTTONSW, nNumButtons, reinterpret_cast<LPARAM>(lpButtons)));
    }
    BOOL InsertButton(int nIndex, LPCTBBUTTON lpButton) {
        return static_cast<BOOL>(this->SendMessage(TB_INSERTBUTTONW, nIndex, reinterpret_cast<LPARAM>(lpButton)));
    }
    BOOL DeleteButton(int nIndex) { return static_cast<BOOL>(this->SendMessage(TB_DELETEBUTTON, nIndex)); }
    int AddString(LPCWSTR text) {
        // The toolbar reads a list of texts ended by an empty one.
        const size_t length = ::lstrlenW(text);
        // Room for the text and two zeros: a text of 4 characters needs 4 + 2 = 6, with the zeros
        // at 4 and 5.
        WCHAR* list = new WCHAR[length + 2];
        ::CopyMemory(list, text, length * sizeof(WCHAR));
        list[length] = L'\0';
        list[length + 1] = L'\0';
        int index = static_cast<int>(this->SendMessage(TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(list)));
        // The toolbar copied the text during the call, so the buffer can go; the index is what a
        // TBBUTTON refers to in iString.
        delete[] list;
        return index;
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
        return static_cast<BOOL>(this->SendMessage(TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect)));
    }
    BOOL GetRect(int nID, LPRECT lpRect) const { return static_cast<BOOL>(this->SendMessage(TB_GETRECT, nID, reinterpret_cast<LPARAM>(lpRect))); }
    int CommandToIndex(UINT nID) const { return static_cast<int>(this->SendMessage(TB_COMMANDTOINDEX, nID)); }
    // The flag sits in the low word; the other bits of the button's state stay. SetState, by
    // contrast, replaces them all.
    BOOL EnableButton(int nID, BOOL bEnable = TRUE) { return static_cast<BOOL>(this->SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable, 0))); }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE) { return static_cast<BOOL>(this->SendMessage(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0))); }
    BOOL PressButton(int nID, BOOL bPress = TRUE) { return static_cast<BOOL>(this->SendMessage(TB_PRESSBUTTON, nID, MAKELPARAM(bPress, 0))); }
    BOOL HideButton(int nID, BOOL bHide = TRUE) { return static_cast<BOOL>(this->SendMessage(TB_HIDEBUTTON, nID, MAKELPARAM(bHide, 0))); }
    BOOL IsButtonChecked(int nID) const { return static_cast<BOOL>(this->SendMessage(TB_ISBUTTONCHECKED, nID)); }
    BOOL IsButtonEnabled(int nID) const { return static_cast<BOOL>(this->SendMessage(TB_ISBUTTONENABLED, nID)); }
    int GetState(int nID) const { return static_cast<int>(this->SendMessage(TB_GETSTATE, nID)); }
    BOOL SetState(int nID, UINT nState) { return static_cast<BOOL>(this->SendMessage(TB_SETSTATE, nID, MAKELPARAM(nState, 0))); }
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nIndex = 0) {
        return reinterpret_cast<HIMAGELIST>(this->SendMessage(TB_SETIMAGELIST, nIndex, reinterpret_cast<LPARAM>(hImageList)));
    }
    HIMAGELIST GetImageList(int nIndex = 0) const { return reinterpret_cast<HIMAGELIST>(this->SendMessage(TB_GETIMAGELIST, nIndex)); }
    // Replaces the whole set, as wParam is 0. To add one style, combine it with GetExtendedStyle,
    // otherwise the others are switched off.
    DWORD SetExtendedStyle(DWORD dwStyle) { return static_cast<DWORD>(this->SendMessage(TB_SETEXTENDEDSTYLE, 0, dwStyle)); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(this->SendMessage(TB_GETEXTENDEDSTYLE)); }
    BOOL SetBitmapSize(int cx, int cy) { return static_cast<BOOL>(this->SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy))); }
    BOOL SetButtonSize(int cx, int cy) { return static_cast<BOOL>(this->SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(cx, cy))); }
    void AutoSize() { this->SendMessage(TB_AUTOSIZE); }
    HWND GetToolTips() const { return reinterpret_cast<HWND>(this->SendMessage(TB_GETTOOLTIPS)); }
    BOOL GetMaxSize(LPSIZE lpSize) const { return static_cast<BOOL>(this->SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(lpSize))); }
    // No size is passed: ask with a null buffer for the length first, then provide that many
    // characters plus one. -1 means there is no text.
    int GetButtonText(int nID, LPWSTR lpstrText) const {
        return static_cast<int>(this->SendMessage(TB_GETBUTTONTEXTW, nID, reinterpret_cast<LPARAM>(lpstrText)));
    }
};
typedef CToolBarCtrlT<ATL::CWindow> CToolBarCtrl;

template <class TBase>
class CReBarCtrlT : public TBase {
public:
    CReBarCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CReBarCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return REBARCLASSNAMEW; }

    UINT GetBandCount() const { return static_cast<UINT>(this->SendMessage(RB_GETBANDCOUNT)); }
    // The caller fills cbSize and fMask first; the mask selects the fields that are read here or
    // written by SetBandInfo.
    BOOL GetBandInfo(int nBand, LPREBARBANDINFOW lprbbi) const {
        return static_cast<BOOL>(this->SendMessage(RB_GETBANDINFOW, nBand, reinterpret_cast<LPARAM>(lprbbi)));
    }
    BOOL SetBandInfo(int nBand, LPREBARBANDINFOW lprbbi) {
        return static_cast<BOOL>(this->SendMessage(RB_SETBANDINFOW, nBand, reinterpret_cast<LPARAM>(lprbbi)));
    }
    BOOL InsertBand(int nBand, LPREBARBANDINFOW lprbbi) {
        return static_cast<BOOL>(this->SendMessage(RB_INSERTBANDW, nBand, reinterpret_cast<LPARAM>(lprbbi)));
    }
    BOOL DeleteBand(int nBand) { return static_cast<BOOL>(this->SendMessage(RB_DELETEBAND, nBand)); }
    BOOL ShowBand(int nBand, BOOL bShow) { return static_cast<BOOL>(this->SendMessage(RB_SHOWBAND, nBand, bShow)); }
    BOOL GetRect(int nBand, LPRECT lpRect) const { return static_cast<BOOL>(this->SendMessage(RB_GETRECT, nBand, reinterpret_cast<LPARAM>(lpRect))); }
    UINT GetBarHeight() const { return static_cast<UINT>(this->SendMessage(RB_GETBARHEIGHT)); }
    UINT GetRowCount() const { return static_cast<UINT>(this->SendMessage(RB_GETROWCOUNT)); }
    // The user can drag bands into a new order, so positions change while ids stay; look the
    // position up right before use. -1 means no such band.
    int IdToIndex(UINT uBandID) const { return static_cast<int>(this->SendMessage(RB_IDTOINDEX, uBandID)); }
    void MaximizeBand(int nBand) { this->SendMessage(RB_MAXIMIZEBAND, nBand, 0); }
    void MinimizeBand(int nBand) { this->SendMessage(RB_MINIMIZEBAND, nBand); }
    // Goes band by band, reading the style first so that the other style bits survive the write.
    void LockBands(bool bLock) {
        const int count = static_cast<int>(GetBandCount());
        for (int i = 0; i < count; ++i) {
            REBARBANDINFOW info = {};
            info.cbSize = sizeof(info);
            info.fMask = RBBIM_STYLE;
            GetBandInfo(i, &info);
            // Locking adds RBBS_NOGRIPPER (0x100) and takes RBBS_GRIPPERALWAYS (0x80) away;
            // unlocking removes the former and adds nothing. A band with 0x81 becomes 0x101 when
            // locked and 0x01 when unlocked again.
            info.fStyle = bLock ? ((info.fStyle | RBBS_NOGRIPPER) & ~RBBS_GRIPPERALWAYS) : (info.fStyle & ~RBBS_NOGRIPPER);
            SetBandInfo(i, &info);
        }
    }
};
typedef CReBarCtrlT<ATL::CWindow> CReBarCtrl;

template <class TBase>
class CStatusBarCtrlT : public TBase {
public:
    CStatusBarCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CStatusBarCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return STATUSCLASSNAMEW; }

    BOOL SetText(int nPane, LPCWSTR lpszText, int nType = 0) {
        // Pane in the low byte, drawing type above it: pane 2 with SBT_NOBORDERS (0x0100) gives
        // 0x0102. The mask keeps a large nPane out of the type bits.
        return static_cast<BOOL>(this->SendMessage(SB_SETTEXTW, (nPane & 0xFF) | nType, reinterpret_cast<LPARAM>(lpszText)));
    }
    int GetText(int nPane, LPWSTR lpszText) const {
        // The length is in the low word, the drawing type in the high word, which is dropped. The
        // buffer must hold GetTextLength(nPane) + 1 characters.
        return LOWORD(this->SendMessage(SB_GETTEXTW, nPane, reinterpret_cast<LPARAM>(lpszText)));
    }
    int GetTextLength(int nPane) const { return LOWORD(this->SendMessage(SB_GETTEXTLENGTHW, nPane)); }
    // The values are right edges in client coordinates, not widths, and -1 reaches to the border:
    // 100, 250 and -1 make panes of 100 and 150 and give the rest to the third.
    BOOL SetParts(int nParts, int* pWidths) { return static_cast<BOOL>(this->SendMessage(SB_SETPARTS, nParts, reinterpret_cast<LPARAM>(pWidths))); }
    int GetParts(int nParts, int* pParts) const { return static_cast<int>(this->SendMessage(SB_GETPARTS, nParts, reinterpret_cast<LPARAM>(pParts))); }
    BOOL GetRect(int nPane, LPRECT lpRect) const { return static_cast<BOOL>(this->SendMessage(SB_GETRECT, nPane, reinterpret_cast<LPARAM>(lpRect))); }
    void SetSimple(BOOL bSimple = TRUE) { this->SendMessage(SB_SIMPLE, bSimple); }
};
typedef CStatusBarCtrlT<ATL::CWindow> CStatusBarCtrl;

template <class TBase>
class CProgressBarCtrlT : public TBase {
public:
    CProgressBarCtrlT(HWND hWnd = nullptr) : TBase(hWnd) {}
    CProgressBarCtrlT& operator=(HWND hWnd) { this->m_hWnd = hWnd; return *this; }
    static LPCWSTR GetWndClassName() { return PROGRESS_CLASSW; }

    HWND Create(HWND hWndParent, ATL::_U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, ATL::_U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) {
        return TBase::Create(GetWndClassName(), hWndParent, rect, szWindowName, dwStyle, dwExStyle, MenuOrID, lpCreateParam);
    }
    // Both limits are cut to 16 bits: 70000 would arrive as 4464. SetRange32 carries full values.
    DWORD SetRange(int nLower, int nUpper) { return static_cast<DWORD>(this->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper))); }
    DWORD SetRange32(int nMin, int nMax) { return static_cast<DWORD>(this->SendMessage(PBM_SETRANGE32, nMin, nMax)); }
    void GetRange(PPBRANGE pPBRange) const { this->SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(pPBRange)); }
    int SetPos(int nPos) { return static_cast<int>(this->SendMessage(PBM_SETPOS, nPos)); }
    int GetPos() const { return static_cast<int>(this->SendMessage(PBM_GETPOS)); }
    int OffsetPos(int nPos) { return static_cast<int>(this->SendMessage(PBM_DELTAPOS, nPos)); }
    int SetStep(int nStep) { return static_cast<int>(this->SendMessage(PBM_SETSTEP, nStep)); }
    // Moves by the amount of SetStep and starts over from the minimum once the maximum is passed.
    int StepIt() { return static_cast<int>(this->SendMessage(PBM_STEPIT)); }
};
typedef CProgressBarCtrlT<ATL::CWindow> CProgressBarCtrl;

// Mixed into a control class (or its parent) to take NM_CUSTOMDRAW, direct or
// reflected, and hand each stage to an overridable method of T.
template <class T>
class CCustomDraw {
public:
    // Map 0 takes a notification that arrives directly, alternate map 1 takes one the parent
    // reflected back to the control. The host class chains to the one it needs: CHAIN_MSG_MAP for
    // the first, CHAIN_MSG_MAP_ALT with 1 for the second.
    BEGIN_MSG_MAP(CCustomDraw<T>)
        NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
        ALT_MSG_MAP(1)
        REFLECTED_NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
    END_MSG_MAP()

    LRESULT OnCustomDraw(int idCtrl, LPNMHDR pnmh, BOOL& bHandled) {
        // The handlers are not virtual: the call through T* finds T's own version when it declares
        // one of the same name, else the default below. T must therefore derive from
        // CCustomDraw<T>.
        T* pT = static_cast<T*>(this);
        // List views, tree views and toolbars send a longer structure that begins with this one;
        // an override for them may cast draw to it.
        auto* draw = reinterpret_cast<LPNMCUSTOMDRAW>(pnmh);
        switch (draw->dwDrawStage) {
        // The return value steers what follows: the item stages arrive when OnPrePaint returns
        // CDRF_NOTIFYITEMDRAW, a post-paint stage when CDRF_NOTIFYPOSTPAINT is returned.
        case CDDS_PREPAINT: return pT->OnPrePaint(idCtrl, draw);
        case CDDS_POSTPAINT: return pT->OnPostPaint(idCtrl, draw);
        case CDDS_PREERASE: return pT->OnPreErase(idCtrl, draw);
        case CDDS_POSTERASE: return pT->OnPostErase(idCtrl, draw);
        case CDDS_ITEMPREPAINT: return pT->OnItemPrePaint(idCtrl, draw);
        case CDDS_ITEMPOSTPAINT: return pT->OnItemPostPaint(idCtrl, draw);
        case CDDS_ITEMPREERASE: return pT->OnItemPreErase(idCtrl, draw);
        case CDDS_ITEMPOSTERASE: return pT->OnItemPostErase(idCtrl, draw);
        // A list view sends this when OnItemPrePaint returned CDRF_NOTIFYSUBITEMDRAW. The combined
        // value, 0x00030001, differs from 0x00010001 for the whole item, so it needs a case of its
        // own.
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: return pT->OnSubItemPrePaint(idCtrl, draw);
        default:
            // Other stages, such as a subitem's post-paint, stay unhandled: clearing bHandled lets
            // the message map go on looking for another handler.
            bHandled = FALSE;
            return CDRF_DODEFAULT;
        }
    }

    // Without an override the control draws by itself and, as CDRF_DODEFAULT asks for nothing
    // more, the item stages do not arrive.
    DWORD OnPrePaint(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnPostPaint(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnPreErase(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnPostErase(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnItemPrePaint(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnItemPostPaint(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnItemPreErase(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnItemPostErase(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
    DWORD OnSubItemPrePaint(int, LPNMCUSTOMDRAW) { return CDRF_DODEFAULT; }
};

}  // namespace WTL
