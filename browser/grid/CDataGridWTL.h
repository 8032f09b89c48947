// The message grid: the window right of the navigation panel that shows the
// messages of the selected chats, one row per message, with a vertical
// scroll bar when they overflow. It forwards its messages to its state record
// and the plain classes behind it, and paints through an off-screen picture.
// The loader and the event thread reach it only through operations that
// post to the window when they do not run on its thread.
//
// Its members are defined by concern: the window's life, its scroll bar and
// the operations of the history window and the history cache here, painting
// and scrolling in CDataGridWTLPaint.cpp, the mouse and the keys in
// CDataGridWTLInput.cpp, the context menu, the commands, find and filter in
// CDataGridWTLCommands.cpp.
#pragma once

#include "grid/DG_LIST.h"
#include "grid/TextOverlay.h"

#include "common/CustomMessages.h"
#include "common/IFocusClient.h"

#include <atlwin.h>

#include <memory>
#include <string>
#include <vector>

class ColorAttributes;
class Commander;
class IRowFactory;
struct GridTestAccess;

class CDataGridWTL : public ATL::CWindowImpl<CDataGridWTL>, public IFocusClient {
public:
    DECLARE_WND_CLASS_EX(L"ConvologDataGrid", CS_DBLCLKS, -1)

    CDataGridWTL();
    ~CDataGridWTL();

    // What the history window hands the grid.
    void SetOwnerWindow(HWND owner) { mOwner = owner; }
    void SetCommander(Commander* commander);
    void SetColorAttributes(const ColorAttributes* styles);
    void SetKeys(std::vector<std::wstring> keys) { mKeys = std::move(keys); }
    std::vector<std::wstring> GetKeys() const { return mKeys; }
    void SetKey(const std::wstring& key) { mKey = key; }
    std::wstring GetKey() const { return mKey; }
    // While set, nothing is drawn (the history window empties and reloads).
    void SuspendPaint(bool suspended) { mPaintSuspended = suspended; }

    // The one column has no visible header: only its width is kept.
    bool SetColumnTitle(const std::wstring& title, int width);
    // A message recorded while the window is open, after its chat's rows;
    // from any thread, however many rows the grid holds.
    void AddRow(RowPtr row);
    // The loader's rows, in their order, before the first row; from any thread.
    void InsertRows(const std::vector<RowPtr>& rows);
    // The first row with that message id gives its place to the new row.
    bool ReplaceRow(int64_t messageId, RowPtr row);
    // Tells in the log when another thread holds the rows.
    void FreeCriticalSection();
    void Clear();
    int GetRowCount() { return mList ? mList->GetRowCount() : 0; }
    void InvalidateRowSizes();
    void UpdateScrollBars();
    // A load's tick: the scroll bar takes in the rows put above the view,
    // which keeps showing what it showed, or the newest row until the user acts.
    void ShowLoadedRows();
    void ScrollToRow(int i);
    // A deletion's rows go, and their messages leave every bookmark.
    void RemoveMessages(const std::vector<int64_t>& messageIds);
    void RemoveChats(const std::vector<int64_t>& chatIds);

    int FindRowByTime(const std::wstring& text);
    void SelectLastRowOfChatAt(int i);
    void SelectMessage(int64_t messageId);
    void SelectMessages(const std::vector<int64_t>& messageIds);
    void SelectLastRow();
    bool ContainsAllMessages(const std::vector<int64_t>& messageIds);
    // Whether the grid holds the message, also while the filter hides it.
    bool HoldsMessage(int64_t messageId);
    int GetMessageText(int64_t messageId, std::wstring& text);
    void FindNext(const std::wstring& text, bool useMask);
    void FindPrevious(const std::wstring& text, bool useMask);
    void Filter(const std::wstring& text, bool useMask, IRowFactory* rows);
    // Around a filter: the full list is kept, and brought back before the next one.
    void SaveRows();
    void RestoreRows();

    // The user chose rows or moved the view since the grid was last emptied:
    // a load then leaves the view and the selection as the user made them.
    bool UserActed() const { return mUserActed; }
    // The caller runs on the grid's own thread, the window's.
    bool OnOwnThread() const { return GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId(); }
    void NoteUserAct() { mUserActed = true; }

    void ClearSelection();
    std::vector<int64_t> GetSelectedMessageIds();
    void GetMessageSender(int64_t messageId, std::wstring& sender);

    // Hidden until the next scroll shows it again; it stays open.
    void HideOverlay();
    // The overlay, for those who look at it from outside.
    TextOverlay* overlay() { return mOverlay.get(); }

    // IFocusClient
    bool IsVisible() override { return true; }
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 3; }

    BEGIN_MSG_MAP(CDataGridWTL)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_NCPAINT, OnNcPaint)
        MESSAGE_HANDLER(WM_VSCROLL, OnVScrollMessage)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
        MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_KEYUP, OnKeyUp)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnDoubleClick)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        MESSAGE_HANDLER(UM_ROW_UNIT_CHANGED, OnRowUnitChanged)
        MESSAGE_HANDLER(UM_GRID_DIRTY, OnGridDirty)
        MESSAGE_HANDLER(DeferredMessage, OnDeferred)
    END_MSG_MAP()

private:
    friend struct GridTestAccess;

    // What another thread asks of the window: wParam the request, lParam its argument.
    static constexpr UINT DeferredMessage = WM_APP + 1;
    enum DeferredRequest : WPARAM { RowsChanged, RowAppended, ScrollTo, SelectLast, SelectOne };

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnNcPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnVScrollMessage(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDoubleClick(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRowUnitChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGridDirty(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDeferred(UINT, WPARAM, LPARAM, BOOL&);

    void Repaint(bool erase)
    {
        Invalidate(erase);
        UpdateWindow();
    }
    void FollowAppendedRow();
    // The scroll bar for the rows as they are now, the view over the rows it showed.
    void FitScrollBar();
    // Before the view is painted or acted on: the rows put above it are taken in.
    void FollowInsertedRows();
    LRESULT OnVScroll(int code);
    void DrawGrid(HDC dc);
    void RenderRows();
    void ClickSelection(int row, WPARAM keys);
    // Enter: a double-click on the focus row, brought into view first.
    void DoubleClickFocusRow(LPARAM keyData);
    bool InHeaderBand(int x, int y, bool inclusive) const;
    bool OnColumnDivider(int x, int y) const;
    void ShowContextMenu(WPARAM wParam, LPARAM lParam);
    void CopyRows(bool bodiesOnly);
    void DeleteSelectedRows();
    void Find(const std::wstring& text, bool useMask, int step);

    std::unique_ptr<_DG_LIST> mList;
    std::unique_ptr<TextOverlay> mOverlay;
    HWND mOwner = nullptr;
    Commander* mCommander = nullptr;
    const ColorAttributes* mStyles = nullptr;
    std::vector<std::wstring> mKeys;
    std::wstring mKey;
    bool mPaintSuspended = false;
    int mLayoutStamp = 0;
    int mPaintedStamp = -1;
    bool mScrolled = false;
    bool mDirty = false;
    bool mSecondPassPending = false;
    bool mRendering = false;
    bool mUserActed = false;
    int mHeaderBandHeight = 0;
    // The header zone's mouse state.
    bool mResizing = false;
    bool mPressed = false;
    bool mDividerHover = false;
};
