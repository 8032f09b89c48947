// The history window: a frame with two toolbars in a rebar, a status bar
// with a progress bar, and a client area split into the navigation panel on
// the left and, on the right, the grid above an optional find or filter bar.
// It and everything it owns belong to the history-window thread.
#pragma once

#include "grid/CDataGridWTL.h"
#include "panes/CNestedWindow.h"
#include "common/Commander.h"
#include "window/CHistoryStatusBar.h"
#include "window/CMySplitterWindow.h"
#include "common/ColorAttributes.h"
#include "common/CustomMessages.h"
#include "common/ThrottledUpdate.h"
#include "window/FilterDialog.h"
#include "window/FindDialog.h"
#include "window/HistoryWindowBars.h"
#include "window/HistoryWindowLink.h"
#include "window/HistoryWindowSettings.h"
#include "window/HistoryWindowView.h"
#include "window/SHToolBar.h"

#include "settings/IParam.h"

#include "WindowResources.h"
#include "atlapp.h"
#include "atlctrls.h"
#include "atlframe.h"
#include "atlsplit.h"

#include <map>
#include <string>
#include <vector>

class AllowHistoryList;
class HistoryCache;
class SkypeInfo;

using CHistoryWindowTraits = ATL::CWinTraits<0x06CF0000, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>;

class CHistoryWindow : public WTL::CFrameWindowImpl<CHistoryWindow, ATL::CWindow, CHistoryWindowTraits>,
                       public WTL::CUpdateUI<CHistoryWindow>,
                       public WTL::CIdleHandler,
                       public WTL::CMessageFilter,
                       public Commander,
                       public IParam {
    using Frame = WTL::CFrameWindowImpl<CHistoryWindow, ATL::CWindow, CHistoryWindowTraits>;

public:
    DECLARE_FRAME_WND_CLASS(L"ConvologHistoryWindow", 0)

    BEGIN_UPDATE_UI_MAP(CHistoryWindow)
        UPDATE_ELEMENT(ID_NAVIGATION, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_BOOKMARK_PANE, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_FILTER, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_SEARCH, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_TOOLBAR_RESERVED, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_OPTIONS, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_HELP, WTL::UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_ABOUT, WTL::UPDUI_TOOLBAR)
    END_UPDATE_UI_MAP()

    BEGIN_MSG_MAP(CHistoryWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(UM_SPLITTER_RESIZED, OnSplitterResized)
        MESSAGE_HANDLER(UM_FIND_NEXT, OnFind)
        MESSAGE_HANDLER(UM_FIND_PREVIOUS, OnFind)
        MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        MESSAGE_HANDLER(UM_UPDATE_STATUS_TEXT, OnUpdateStatusText)
        MESSAGE_HANDLER(UM_HISTORY_CHANGED, OnHistoryChanged)
        MESSAGE_HANDLER(UM_PLACE_PROGRESS_BAR, OnPlaceProgressBar)
        MESSAGE_HANDLER(UM_RELOAD_CACHE, OnReloadCache)
        MESSAGE_HANDLER(UM_RELOAD_USER_LIST, OnReloadUserList)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(UM_NEW_MESSAGES_WAITING, OnNewMessagesWaiting)
        MESSAGE_HANDLER(UM_BRING_TO_FRONT, OnBringToFront)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        COMMAND_ID_HANDLER(ID_NAVIGATION, OnToggleNavigation)
        COMMAND_ID_HANDLER(ID_BOOKMARK_PANE, OnToggleBookmarkPane)
        COMMAND_ID_HANDLER(ID_FILTER, OnToggleFilter)
        COMMAND_ID_HANDLER(ID_SEARCH, OnToggleSearch)
        MESSAGE_HANDLER(UM_IMPORT_HISTORY, OnImportHistory)
        MESSAGE_HANDLER(UM_UPDATE_HISTORY, OnUpdateHistory)
        MESSAGE_HANDLER(UM_SELECT_GRID_CHAT, OnSelectGridChat)
        MESSAGE_HANDLER(UM_FILTER_CHANGED, OnFilterChanged)
        MESSAGE_HANDLER(UM_MESSAGES_DELETING, OnMessagesDeleting)
        MESSAGE_HANDLER(UM_GO_TO_BOOKMARK, OnGoToBookmark)
        MESSAGE_HANDLER(UM_ADD_BOOKMARK, OnAddBookmark)
        COMMAND_ID_HANDLER(ID_OPTIONS, OnOptions)
        COMMAND_ID_HANDLER(ID_HELP, OnHelp)
        COMMAND_ID_HANDLER(ID_ABOUT, OnAbout)
        COMMAND_ID_HANDLER(IDC_USE_MASK, OnIgnoredCommand)
        COMMAND_ID_HANDLER(ID_CLOSE_WINDOW, OnCloseWindow)
        REFLECT_NOTIFICATIONS()
        CHAIN_MSG_MAP(WTL::CUpdateUI<CHistoryWindow>)
        CHAIN_MSG_MAP(Frame)
    END_MSG_MAP()

    CHistoryWindow();
    ~CHistoryWindow() override;

    // What the history thread gives the window before it is created.
    void SetContacts(SkypeInfo* contacts, AllowHistoryList* allowList);
    void SetHistoryCache(HistoryCache* cache);
    void SetOwnHandle(std::wstring handle) { m_ownHandle = std::move(handle); }
    void AddNameToShow(const std::wstring& handle) { m_namesToShow.push_back(handle); }

    // Creates the frame: no owner, the system's default place and size, hidden.
    HWND CreateEx();
    // Builds the bars, panes and grid, loads the settings and places the
    // window, still hidden.
    void InitHistoryWindow();

    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    BOOL OnIdle() override;
    BOOL PreTranslateMessage(MSG* message) override;

    void FocusNextPane();
    LRESULT UpdateStatusText();
    LRESULT PlaceProgressBar();
    bool IsChecked(int command) const { return (UIGetState(command) & WTL::UPDUI_CHECKED) != 0; }

    // The parts of the window, for those who look at it from outside.
    HWND leftToolBar() const { return m_leftToolBar; }
    HWND rightToolBar() const { return m_rightToolBar; }
    HWND statusBar() const { return m_statusBar; }
    HWND progressBar() const { return m_progressBar; }
    HWND navigationPanel() const { return m_navigationPanel; }
    HWND grid() const { return m_grid; }
    CDataGridWTL& dataGrid() { return m_grid; }
    CNestedWindow& navigation() { return m_navigationPanel; }
    // Only the contacts tree's "Recent Users" group shows as selected (the
    // window opened for the recent contacts).
    void MarkRecentUsersSelected();
    HWND findBar() const { return m_findBar; }
    HWND filterBar() const { return m_filterBar; }
    int verticalSplitterPos() const { return m_verticalSplitter.GetSplitterPos(); }
    const std::vector<std::wstring>& namesToShow() const { return m_namesToShow; }
    const ColorAttributes& textStyles() const { return m_textStyles; }

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSplitterResized(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnFind(UINT message, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& handled);
    LRESULT OnUpdateStatusText(UINT, WPARAM, LPARAM, BOOL&) { return UpdateStatusText(); }
    LRESULT OnHistoryChanged(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnPlaceProgressBar(UINT, WPARAM, LPARAM, BOOL&) { return PlaceProgressBar(); }
    LRESULT OnReloadCache(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnReloadUserList(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNewMessagesWaiting(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnBringToFront(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& handled);
    // What a message recorded while the window is open changes in it.
    void AppendNewMessage(const RecordedMessage& message);
    LRESULT OnToggleNavigation(WORD, WORD, HWND, BOOL&);
    LRESULT OnToggleBookmarkPane(WORD, WORD, HWND, BOOL&);
    LRESULT OnToggleFilter(WORD, WORD, HWND, BOOL&);
    LRESULT OnToggleSearch(WORD, WORD, HWND, BOOL&);
    // Commander: what the panel and the grid ask of the window.
    void GoToChat(HTREEITEM item, const std::wstring& key) override;
    bool DeleteChats(const HistoryPeriod& period, std::wstring question) override;
    void RemoveMessageFromBookmarks(int64_t messageId) override;
    void CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds,
                                      std::vector<std::wstring>& titles) override;

    // Loads the chats of the names to show into the grid and the dates tree.
    void LoadMessages();
    LRESULT OnUpdateHistory(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSelectGridChat(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnFilterChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMessagesDeleting(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGoToBookmark(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnAddBookmark(UINT, WPARAM, LPARAM, BOOL&);
    // The settings dialog on a copy of the text styles; after "OK" the window
    // reads the styles and the allow-history list again.
    LRESULT OnOptions(WORD, WORD, HWND, BOOL&);
    // The import of Skype's history, started from the settings dialog.
    LRESULT OnImportHistory(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnHelp(WORD, WORD, HWND, BOOL&);
    LRESULT OnAbout(WORD, WORD, HWND, BOOL&);
    LRESULT OnIgnoredCommand(WORD, WORD, HWND, BOOL&) { return 0; }
    LRESULT OnCloseWindow(WORD, WORD, HWND, BOOL&);

    // The builder of the bars, over the window's own.
    HistoryWindowBars Bars();
    void CreateToolBars();
    void LoadTextStyles();
    void CreateStatusBar();
    void CreateProgressBar();
    void CreateSplitters(const RECT& client);
    void CreateGrid();
    void CreateFindFilterBars();
    // Always true: a panel that failed to build leaves the window running.
    bool CreateNavigationPanel(HWND parent, const RECT& client);
    void LoadDates();
    void ApplyWindowSettings();
    // The window's, the bookmarks' and the panel's settings, from one file.
    void LoadPanes(IIniFile& file);
    // Shows bar in the bottom pane, or closes the pane; the other bar goes.
    void ToggleBottomBar(int command, ATL::CWindow& bar, IFocusClient& focus, int otherCommand, ATL::CWindow& otherBar);
    void DetachFromCache();
    void Register(IFocusClient& client) { m_focusClients[client.GetFocusOrder()] = &client; }

    SHToolBar m_leftToolBar;
    SHToolBarR m_rightToolBar;
    OwnedImageList m_leftImages;
    OwnedImageList m_rightImages;
    CHistoryStatusBar m_statusBar;
    WTL::CHorSplitterWindow m_horizontalSplitter;
    CMySplitterWindowT<true> m_verticalSplitter;
    FindDialog m_findBar;
    FilterDialog m_filterBar;
    std::wstring m_filterText;
    CNestedWindow m_navigationPanel;
    CDataGridWTL m_grid;
    HistoryWindowSettings m_settings;
    std::vector<std::wstring> m_namesToShow;
    ColorAttributes m_textStyles;
    SkypeInfo* m_contacts = nullptr;
    AllowHistoryList* m_allowList = nullptr;
    std::map<int, IFocusClient*> m_focusClients;
    int m_currentFocusIndex = 0;
    WTL::CProgressBarCtrl m_progressBar;
    HistoryWindowView m_view{ m_grid, m_progressBar, m_navigationPanel.DatesTree() };
    HistoryCache* m_historyCache = nullptr;
    HACCEL m_accelerators = nullptr;  // a resource: freed with the module
    std::wstring m_ownHandle;
    bool m_initialised = false;  // InitHistoryWindow has run to its end
    // The status bar's count follows rows appended and deleted a few times a second.
    enum : UINT_PTR { kRowCountTimer = 1 };
    ThrottledUpdate m_rowCountUpdate{ 250, kRowCountTimer, [this] { UpdateStatusText(); } };
};
