#include "window/CHistoryWindow.h"

#include "common/ChildWindowStyle.h"
#include "dialogs/AboutDialog.h"
#include "history/HistoryCache.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"
#include "window/WindowToFront.h"
#include "settings/IniFile.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"
#include "util/ModulePath.h"

#include "resource.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

extern WTL::CAppModule _Module;

namespace {

constexpr int kVerticalSplitterMinimum = 157;
constexpr int kBottomPaneHeight = 25;
// Tab runs through the focus indices 0 to 7, so a pane with a higher index would never be reached.
constexpr int kFocusCycle = 8;
constexpr wchar_t kHelpFileName[] = L"ConvologUserManual.chm";

// The handles that have a last-contact time, most recent buckets first.
std::vector<std::wstring> RecentHandles(const SkypeInfo& contacts)
{
    RecentContacts recent;
    contacts.LoadRecentUsers(recent);
    std::vector<std::wstring> handles;
    for (const auto& [bucket, users] : recent)
        for (const auto& user : users)
            handles.push_back(user.first);
    return handles;
}

}  // namespace

CHistoryWindow::CHistoryWindow() = default;

CHistoryWindow::~CHistoryWindow()
{
    // An exception that left a destructor would end the program, so it is logged here instead.
    try {
        DetachFromCache();
        if (WTL::CMessageLoop* loop = _Module.GetMessageLoop()) {
            // The message loop holds plain pointers to this object from OnCreate, so they have to
            // be removed before it goes.
            loop->RemoveMessageFilter(this);
            loop->RemoveIdleHandler(this);
        }
    } catch (...) {
        LogLastError("CHistoryWindow::~CHistoryWindow");
    }
}

void CHistoryWindow::SetContacts(SkypeInfo* contacts, AllowHistoryList* allowList)
{
    // Has to be called before InitHistoryWindow, because CreateNavigationPanel hands both on to
    // the panel. Without contacts no user is selected at the start.
    m_contacts = contacts;
    m_allowList = allowList;
}

void CHistoryWindow::SetHistoryCache(HistoryCache* cache) { m_historyCache = cache; }

void CHistoryWindow::DetachFromCache()
{
    // The cache is optional, and this runs both from OnDestroy and from the destructor.
    if (m_historyCache != nullptr)
        m_historyCache->DetachWindow();
}

HWND CHistoryWindow::CreateEx()
{
    return Create(nullptr, nullptr, ATL::AtlLoadString(IDS_HISTORY_WINDOW_TITLE).c_str());
}

LRESULT CHistoryWindow::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    TRACE_METHOD("CHistoryWindow::OnCreate");
    SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    m_accelerators = ::LoadAcceleratorsW(ATL::_AtlBaseModule.GetResourceInstance(),
                                         MAKEINTRESOURCEW(IDR_HISTORY_ACCELERATORS));
    m_filterText.clear();
    CenterWindow();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    // LR_SHARED leaves the icon with the system, so the frame must not destroy it.
    SetIcon(static_cast<HICON>(::LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(IDI_CONVOLOG),
                                            IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)),
            TRUE);
    // The filter brings messages to PreTranslateMessage, the idle handler brings OnIdle; the
    // destructor removes both.
    if (WTL::CMessageLoop* loop = _Module.GetMessageLoop()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }
    // Both helpers run their timers on this window, which is why OnTimer offers each timer to
    // them.
    m_rowCountUpdate.SetWindow(m_hWnd);
    m_view.SetTimerWindow(m_hWnd);
    return 0;
}

void CHistoryWindow::InitHistoryWindow()
{
    TRACE_METHOD("CHistoryWindow::InitHistoryWindow");
    RECT client;
    GetClientRect(&client);
    // The order matters: the text styles are loaded before the grid receives them, and the
    // splitters exist before the grid, the find and filter bars and the navigation panel, which
    // are created inside them.
    CreateToolBars();
    LoadTextStyles();
    CreateStatusBar();
    CreateProgressBar();
    CreateSplitters(client);
    CreateGrid();
    CreateFindFilterBars();
    CreateNavigationPanel(m_verticalSplitter, client);

    // The lower pane stays empty and hidden until ToggleBottomBar puts the find or filter bar
    // there.
    m_horizontalSplitter.SetSplitterPanes(m_grid, nullptr);
    m_verticalSplitter.SetSplitterPanes(m_navigationPanel, m_horizontalSplitter);
    m_horizontalSplitter.SetSinglePaneMode(SPLIT_PANE_TOP);
    // The frame's UpdateLayout sizes this window to the area the bars leave free.
    m_hWndClient = m_verticalSplitter;

    // Done before LoadPanes, because settings are read into the same structure and would otherwise
    // be overwritten by the current rectangle.
    GetWindowRect(&m_settings.placement);
    LoadPanes(*MakeApplicationSettingsFile());
    UpdateLayout();
    ApplyWindowSettings();
    // The newest message and the first selected contact in view.
    m_grid.SelectLastRow();
    m_navigationPanel.FocusFirstSelectedUser();
    // From here on OnDestroy saves the settings; before this point the members do not yet hold the
    // user's layout.
    m_initialised = true;
}

HistoryWindowBars CHistoryWindow::Bars()
{
    return HistoryWindowBars(m_hWnd, m_leftToolBar, m_leftImages, m_rightToolBar, m_rightImages, m_statusBar,
                             m_progressBar);
}

void CHistoryWindow::CreateToolBars()
{
    m_hWndToolBar = Bars().CreateToolBars();
    Register(m_leftToolBar);
    Register(m_rightToolBar);
    // Registering the toolbars makes their buttons follow UISetCheck, which takes effect at the
    // next UIUpdateToolBar.
    UIAddToolBar(m_leftToolBar);
    UIAddToolBar(m_rightToolBar);
    UISetCheck(ID_NAVIGATION, 1);
    UpdateLayout();
}

void CHistoryWindow::LoadTextStyles() { m_textStyles.Load(MakeApplicationSettingsFile().get()); }

void CHistoryWindow::CreateStatusBar()
{
    m_hWndStatusBar = Bars().CreateStatusBar();
    SendMessageW(UM_UPDATE_STATUS_TEXT);
}

void CHistoryWindow::CreateProgressBar() { Bars().CreateProgressBar(); }

LRESULT CHistoryWindow::PlaceProgressBar()
{
    Bars().PlaceProgressBar();
    return 1;
}

void CHistoryWindow::CreateSplitters(const RECT& client)
{
    m_verticalSplitter.Create(m_hWnd, ATL::CWindow::rcDefault, nullptr, kChildWindowStyle, 0);
    m_verticalSplitter.m_cxyMin = kVerticalSplitterMinimum;
    m_verticalSplitter.m_bFullDrag = false;

    RECT at = client;
    m_horizontalSplitter.Create(m_verticalSplitter, at, nullptr, kChildWindowStyle, 0);
    m_horizontalSplitter.SetSplitterExtendedStyle(SPLIT_NONINTERACTIVE | SPLIT_PROPORTIONAL);
    m_horizontalSplitter.m_cxyMin = kBottomPaneHeight;
    m_horizontalSplitter.SetSplitterPos(client.bottom - kBottomPaneHeight);
}

void CHistoryWindow::CreateGrid()
{
    m_grid.SetOwnerWindow(m_hWnd);
    m_grid.SetCommander(this);
    m_grid.Create(m_horizontalSplitter, ATL::CWindow::rcDefault, nullptr, kChildWindowStyle, WS_EX_CLIENTEDGE);
    // The handle the thread was started with: this thread never calls into
    // the Skype objects of the event thread's apartment.
    m_grid.SetKey(m_ownHandle);
    m_grid.SetKeys(m_namesToShow);
    m_grid.SetColumnTitle(L"", 0);
    m_grid.SetColorAttributes(&m_textStyles);
    Register(m_grid);
}

void CHistoryWindow::CreateFindFilterBars()
{
    m_findBar.Create(m_horizontalSplitter);
    m_filterBar.Create(m_horizontalSplitter);
    Register(m_findBar);
    Register(m_filterBar);
}

bool CHistoryWindow::CreateNavigationPanel(HWND parent, const RECT& client)
{
    // The panel's reads and the first selection's load share one transaction,
    // ended on every path.
    StoreTransaction transaction;
    LoadDates();
    m_navigationPanel.CreateInFrame(parent, client, this, m_contacts, m_allowList);
    // The view is attached before SelectUsers below starts the first load.
    if (m_historyCache != nullptr)
        m_historyCache->AttachWindow(&m_view);
    for (IFocusClient* tree : m_navigationPanel.FocusClients())
        Register(*tree);
    if (m_contacts == nullptr)
        return true;
    // When the names to show are all the directory's users, the contacts with a recent
    // conversation are selected and the tree is collapsed. A window opened for some contacts
    // selects just those and leaves their branches open.
    const bool all = m_contacts->HasSameUsers(m_namesToShow);
    m_navigationPanel.SelectUsers(m_contacts->GetTreeKeys(all ? RecentHandles(*m_contacts) : m_namesToShow));
    if (all)
        m_navigationPanel.CollapseRecentUsers();
    return true;
}

void CHistoryWindow::LoadDates()
{
    TRACE_METHOD("CHistoryWindow::LoadDates");
    if (m_historyCache == nullptr)
        return;
    // The cache keeps the caption and date of every chat of the shown contacts.
    for (const int64_t chatId : DBGetChatsId(m_namesToShow)) {
        // The results are dropped; the calls are made for what they leave in the cache.
        m_historyCache->GetChatUsers(chatId);
        m_historyCache->GetChatDate(chatId);
    }
}

void CHistoryWindow::MarkRecentUsersSelected() { m_navigationPanel.MarkRecentUsersSelected(); }

void CHistoryWindow::ApplyWindowSettings()
{
    const RECT& at = m_settings.placement;
    // The frame is placed but stays hidden, so showing it is left to the caller.
    SetWindowPos(nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // The splitter is set after the window has its final size, to which the position refers.
    m_verticalSplitter.SetSplitterPos(m_settings.vertSplitterPos);
    m_verticalSplitter.UpdateSplitterLayout();
    // Neither bar is checked yet at this point, so a single toggle shows the stored one.
    if (m_settings.bottomPaneState == FindBarShown)
        ToggleBottomBar(ID_SEARCH, m_findBar, m_findBar, ID_FILTER, m_filterBar);
    else if (m_settings.bottomPaneState == FilterBarShown)
        ToggleBottomBar(ID_FILTER, m_filterBar, m_filterBar, ID_SEARCH, m_findBar);
}

void CHistoryWindow::Load(IIniFile* file) { m_settings.Load(*file); }

void CHistoryWindow::LoadPanes(IIniFile& file)
{
    Load(&file);
    m_navigationPanel.LoadBookmarks(&file);
    m_navigationPanel.Load(&file);
}

void CHistoryWindow::Save(IIniFile* file)
{
    m_settings.vertSplitterPos = m_verticalSplitter.GetSplitterPos();
    m_settings.showBookmarkPane = IsChecked(ID_BOOKMARK_PANE);
    // At most one of the two is checked, because ToggleBottomBar clears the other, so one value is
    // enough for the state.
    m_settings.bottomPaneState = IsChecked(ID_SEARCH) ? FindBarShown : IsChecked(ID_FILTER) ? FilterBarShown : NoBottomPane;
    GetWindowRect(&m_settings.placement);
    m_settings.Save(*file);
}

LRESULT CHistoryWindow::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    // From here on a post would reach a window that is going: it is dropped,
    // and an opening waits for this thread to end.
    HistoryWindowLink::Withdraw();
    // A frame closed before its panes were built and its settings read has
    // nothing of the user's to keep: saving would overwrite the layout.
    if (m_initialised) {
        const std::unique_ptr<IIniFile> settings = MakeApplicationSettingsFile();
        Save(settings.get());
        m_navigationPanel.SaveBookmarks(settings.get());
        m_navigationPanel.Save(settings.get());
    }
    // The children still exist here: the loader stops before they go.
    DetachFromCache();
    ::PostQuitMessage(0);
    return 0;
}

LRESULT CHistoryWindow::OnSplitterResized(UINT, WPARAM, LPARAM, BOOL&)
{
    TRACE_METHOD("CHistoryWindow::OnSplitterResized");
    return 1;
}

LRESULT CHistoryWindow::OnFind(UINT message, WPARAM, LPARAM, BOOL&)
{
    const std::wstring text = m_findBar.GetSearchText();
    if (text.empty())
        return 1;
    // The handler serves both directions; any message other than UM_FIND_NEXT searches backwards.
    if (message == UM_FIND_NEXT)
        m_grid.FindNext(text, m_findBar.UseMask());
    else
        m_grid.FindPrevious(text, m_findBar.UseMask());
    return 1;
}

LRESULT CHistoryWindow::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {HistoryWindowSettings::kMinimumSize.cx, HistoryWindowSettings::kMinimumSize.cy};
    // The minimum is set, and the message still goes on to the default processing.
    handled = FALSE;
    return 0;
}

LRESULT CHistoryWindow::OnReloadCache(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_historyCache != nullptr)
        m_historyCache->Clear();
    return 0;
}

LRESULT CHistoryWindow::OnReloadUserList(UINT, WPARAM, LPARAM, BOOL&)
{
    m_navigationPanel.ReloadUserList();
    return 0;
}

LRESULT CHistoryWindow::UpdateStatusText()
{
    m_statusBar.SetText(0, (std::to_wstring(m_grid.GetRowCount()) + L" items in history").c_str());
    return 1;
}

LRESULT CHistoryWindow::OnKeyDown(UINT, WPARAM, LPARAM, BOOL&)
{
    FocusNextPane();
    return 0;
}

void CHistoryWindow::FocusNextPane()
{
    if (m_focusClients.empty())
        return;
    // One full cycle at most, so the loop ends even when no pane is visible.
    for (int step = 0; step < kFocusCycle; ++step) {
        // From index 7 the next is (7 + 1) % 8 = 0. The index is a member, so the next Tab
        // continues where this one stopped.
        m_currentFocusIndex = (m_currentFocusIndex + 1) % kFocusCycle;
        auto found = m_focusClients.find(m_currentFocusIndex);
        if (found == m_focusClients.end())
            return;
        if (found->second->IsVisible()) {
            found->second->SetFocus();
            return;
        }
    }
}

BOOL CHistoryWindow::PreTranslateMessage(MSG* message)
{
    // Accelerators come first; a key translated into a command is used up and does not reach the
    // Tab handling.
    if (m_accelerators != nullptr && ::TranslateAcceleratorW(m_hWnd, m_accelerators, message))
        return TRUE;
    // Tab cycles the panes; the key still reaches its target.
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB)
        SendMessageW(WM_KEYDOWN, VK_TAB, message->lParam);
    return FALSE;
}

BOOL CHistoryWindow::OnIdle()
{
    // Check marks set since the last idle time show up on the toolbars here.
    UIUpdateToolBar();
    return FALSE;
}

LRESULT CHistoryWindow::OnToggleNavigation(WORD, WORD, HWND, BOOL&)
{
    const bool bothShown = m_verticalSplitter.GetSinglePaneMode() == SPLIT_PANE_NONE;
    // With both panes shown only the right one stays, which hides the navigation panel; otherwise
    // both return.
    m_verticalSplitter.SetSinglePaneMode(bothShown ? SPLIT_PANE_RIGHT : SPLIT_PANE_NONE);
    UISetCheck(ID_NAVIGATION, !IsChecked(ID_NAVIGATION));
    return 0;
}

LRESULT CHistoryWindow::OnToggleBookmarkPane(WORD, WORD, HWND, BOOL&)
{
    // Only the check mark changes here; Save stores it as showBookmarkPane.
    UISetCheck(ID_BOOKMARK_PANE, !IsChecked(ID_BOOKMARK_PANE));
    return 0;
}

LRESULT CHistoryWindow::OnToggleSearch(WORD, WORD, HWND, BOOL&)
{
    ToggleBottomBar(ID_SEARCH, m_findBar, m_findBar, ID_FILTER, m_filterBar);
    return 0;
}

LRESULT CHistoryWindow::OnToggleFilter(WORD, WORD, HWND, BOOL&)
{
    ToggleBottomBar(ID_FILTER, m_filterBar, m_filterBar, ID_SEARCH, m_findBar);
    return 0;
}

void CHistoryWindow::ToggleBottomBar(int command, ATL::CWindow& bar, IFocusClient& focus, int otherCommand,
                                     ATL::CWindow& otherBar)
{
    // Each call flips the lower pane between hidden and shown. With no bar open, one flip shows
    // the chosen bar; with the same bar open, one flip hides it.
    auto switchMode = [this] {
        const bool bothShown = m_horizontalSplitter.GetSinglePaneMode() == SPLIT_PANE_NONE;
        m_horizontalSplitter.SetSinglePaneMode(bothShown ? SPLIT_PANE_TOP : SPLIT_PANE_NONE);
    };
    // The bar is put into the pane before the mode changes, so the layout that follows already
    // sizes the right window.
    m_horizontalSplitter.SetSplitterPane(SPLIT_PANE_BOTTOM, bar);
    UISetCheck(command, !IsChecked(command));
    switchMode();
    // When the other bar was open, the first flip has just hidden the pane, and this second one
    // shows it again. With the filter bar open, choosing Search goes shown, hidden, shown and ends
    // with the find bar in place.
    if (IsChecked(otherCommand)) {
        UISetCheck(otherCommand, 0);
        switchMode();
        // The splitter does not hide a window it no longer holds, so the replaced bar would stay
        // on the screen.
        otherBar.ShowWindow(SW_HIDE);
    }
    UIUpdateToolBar();
    // The bar takes the focus only when it has just been opened.
    if (IsChecked(command))
        focus.SetFocus();
}

LRESULT CHistoryWindow::OnHelp(WORD, WORD, HWND, BOOL&)
{
    std::wstring path = GetModulePath();
    GetFolderOfPath(path);
    // The file name is appended directly, so the folder has to end with its separator.
    path += kHelpFileName;
    struct _stat64 status;
    if (_wstat64(path.c_str(), &status) != 0)
        ShowMessageBox(m_hWnd, L"Help file \"" + path + L"\" is not found.", L"Convolog", MB_OK | MB_ICONERROR);
    else
        ::ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return 1;
}

LRESULT CHistoryWindow::OnAbout(WORD, WORD, HWND, BOOL&)
{
    AboutDialog().DoModal(::GetActiveWindow());
    return 1;
}

LRESULT CHistoryWindow::OnCloseWindow(WORD, WORD, HWND, BOOL&)
{
    // Destroying the window leads to OnDestroy, which saves the settings and ends the message
    // loop.
    DestroyWindow();
    return 0;
}

LRESULT CHistoryWindow::OnNewMessagesWaiting(UINT, WPARAM, LPARAM, BOOL&)
{
    // All waiting messages are taken at once, so one notice can serve several, and a notice that
    // finds none does nothing.
    for (const auto& message : HistoryWindowLink::TakeNewMessages())
        AppendNewMessage(*message);
    return 0;
}

LRESULT CHistoryWindow::OnBringToFront(UINT, WPARAM, LPARAM, BOOL&)
{
    BringWindowToFront(m_hWnd);
    return 0;
}

LRESULT CHistoryWindow::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    // The view is asked only when the row-count update does not claim the timer. One that neither
    // knows stays unhandled and goes on to the default processing.
    handled = m_rowCountUpdate.OnTimer(wParam) || m_view.OnTimer(wParam);
    return 0;
}

void CHistoryWindow::AppendNewMessage(const RecordedMessage& message)
{
    // The recent contacts change with every message, including those the grid does not show.
    m_navigationPanel.UpdateRecentUsers(message.members);
    // Only a chat with a member among the grid's contacts reaches the grid.
    const std::vector<std::wstring> keys = m_grid.GetKeys();
    // One common contact is enough: with bob in the grid, a chat of ann and bob is shown, one of
    // ann and carl is not.
    const bool shown = std::any_of(keys.begin(), keys.end(), [&](const std::wstring& key) {
        return std::find(message.members.begin(), message.members.end(), key) != message.members.end();
    });
    if (!shown)
        return;
    // A chat name the store does not know gives -1; the message is then reported and kept out of
    // the grid, though the navigation panel has already been updated.
    if (DBGetChatIdByName(&message.chatName) == -1) {
        printf("UpdateMessages error. Chat not founded: '%ls'", message.chatName.c_str());
        fflush(stdout);
        return;
    }
    // The new row count is requested only when the cache reports true, and goes through the
    // timer-driven helper instead of being set here for each message.
    if (m_historyCache != nullptr && m_historyCache->ShowRecordedMessage(message.row, message.chatExisted))
        m_rowCountUpdate.Request();
}
