// The "Calendar" pane's tree: the loaded chats by year, month (in the user's
// language, with its season's picture), day, then one item per chat with its
// start time and participants. A chat item carries its chat id. Choosing an
// item (click, Enter, Space) tells the date window; the context menu opens a
// whole branch or asks the clear window to delete the chosen period.
#pragma once

#include "PanesResources.h"
#include "panes/TreeHelpers.h"
#include "common/DateRecord.h"
#include "common/HistoryPeriod.h"
#include "common/IFocusClient.h"

#include <atlwin.h>
#include <atlctrls.h>
#include <atlgdi.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DatesTreeView : public ATL::CWindowImpl<DatesTreeView, WTL::CTreeViewCtrlT<ATL::CWindow>>,
                      public IFocusClient {
public:
    DECLARE_WND_SUPERCLASS(L"ConvologDatesTree", WC_TREEVIEWW)

    BEGIN_MSG_MAP(DatesTreeView)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(kPostedDateMessage, OnPostedDate)
        COMMAND_ID_HANDLER(ID_DATES_CLEAR_HISTORY, OnClearHistory)
        COMMAND_ID_HANDLER(ID_DATES_EXPAND_ALL, OnExpandAll)
    END_MSG_MAP()

    // Images of the icon list.
    enum { kYearImage = 0, kDayImage = 5, kChatImage = 6 };

    void InitTree();
    // Where the tree's choices go: UM_DATE_CHANGED to the date window,
    // UM_DELETE_PERIOD_MESSAGES to the clear window.
    void SetNotifyWindows(HWND dateWindow, HWND clearWindow);
    void AddDate(const DateRecord& record);
    // A chat shown live: its nodes go first among their siblings.
    void AddDateAtTop(const DateRecord& record);
    // The nodes added from BeginBatch to EndBatch are laid out and drawn once,
    // when the batch ends: a load adds thousands.
    void BeginBatch();
    void EndBatch();
    // From another thread (the loader, the event thread): the tree's own
    // thread adds a copy of the record, first among its siblings when atTop,
    // and then opens the first path down to a leaf.
    void PostDate(const DateRecord& record, bool atTop);
    // The chat item of that date and caption; none when the tree has none
    // (and nothing is added to the tree looking for it).
    HTREEITEM FindDateItem(const std::wstring& date, const std::wstring& caption) const;
    // Deletes the item and then every parent it leaves empty.
    void DeleteItemWithEmptyParents(HTREEITEM item);
    // Deletes each chat item whose chat is one of chatIds, with every parent
    // that leaves empty.
    void DeleteChatItems(const std::vector<int64_t>& chatIds);
    void Clear();

    // The chat's date key for a chat item; empty for a year, month or day.
    std::wstring GetDateKey(HTREEITEM item) const;
    // What the item stands for: its chat, or its year, month or day.
    HistoryPeriod GetPeriod(HTREEITEM item) const;
    // The chat ids of the item's chats: its own for a chat, else those below it.
    void CollectChatIds(HTREEITEM item, std::vector<int64_t>& chatIds) const;

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 1; }

private:
    using NodeMap = std::map<std::wstring, HTREEITEM>;
    enum : UINT { kPostedDateMessage = WM_APP + 1 };
    struct PostedDate {
        DateRecord record;
        bool atTop;
    };

    LRESULT OnPostedDate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClearHistory(WORD, WORD, HWND, BOOL&);
    LRESULT OnExpandAll(WORD, WORD, HWND, BOOL&);

    void SendDateChanged();
    HTREEITEM InsertItem(const std::wstring& text, int image, HTREEITEM parent, LPARAM data);
    HTREEITEM InsertDateNode(int image, HTREEITEM parent, NodeMap& map, const std::wstring& key,
                             const std::wstring& text);
    HTREEITEM InsertDayNode(const std::wstring& date);
    bool IsChatItem(HTREEITEM item) const;
    void CollectChatItems(HTREEITEM item, std::vector<HTREEITEM>& chats) const;
    void ForgetNodesOf(HTREEITEM item);

    bool mInsertAtTop = false;    // set only while AddDateAtTop runs
    HWND mDateWindow = nullptr;   // gets UM_DATE_CHANGED
    HWND mClearWindow = nullptr;  // gets UM_DELETE_PERIOD_MESSAGES
    NodeMap mYears;   // "2011"
    NodeMap mMonths;  // "2011November"
    NodeMap mDays;    // "2011November14"
    ImageListOwner mIcons;
    WTL::CFont mFont;
    bool mInBatch = false;
};
