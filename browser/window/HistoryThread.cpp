#include "window/HistoryThread.h"

#include "dialogs/AskQuestionDialog.h"
#include "history/HistoryCache.h"
#include "skype/HistoryThreadParams.h"
#include "skype/ImportDialog.h"
#include "skype/SkypeInfo.h"
#include "settings/FirstTimeRun.h"
#include "storebinding/DBEvents.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "util/Logging.h"
#include "window/CHistoryWindow.h"
#include "window/HistoryWindowLink.h"
#include "window/WindowToFront.h"

#include "atlapp.h"

#include <algorithm>
#include <exception>
#include <optional>

extern WTL::CAppModule _Module;

// Null unless a window is published; PublishedWindow alone sets and clears it here.
std::atomic<CHistoryWindow*> g_historyWindow{nullptr};

namespace {

constexpr wchar_t kImportQuestion[] = L"Do you want to import existing history from Skype?";

// The thread's message loop, known to the module under the thread's id while it lives.
class RegisteredMessageLoop {
public:
    // The module files the loop under the calling thread's id, so this object has to be created
    // and destroyed on the same thread.
    RegisteredMessageLoop() { _Module.AddMessageLoop(&mLoop); }
    ~RegisteredMessageLoop() { _Module.RemoveMessageLoop(); }
    RegisteredMessageLoop(const RegisteredMessageLoop&) = delete;
    RegisteredMessageLoop& operator=(const RegisteredMessageLoop&) = delete;
    int Run() { return mLoop.Run(); }

private:
    WTL::CMessageLoop mLoop;
};

// The window is published to other threads only while it exists.
class PublishedWindow {
public:
    PublishedWindow(CHistoryWindow& window) : mPublished(HistoryWindowLink::Publish(window))
    {
        if (mPublished)
            g_historyWindow = &window;
    }
    ~PublishedWindow()
    {
        g_historyWindow = nullptr;
        HistoryWindowLink::Withdraw();
    }
    PublishedWindow(const PublishedWindow&) = delete;
    PublishedWindow& operator=(const PublishedWindow&) = delete;
    explicit operator bool() const { return mPublished; }

private:
    bool mPublished;
};

// A first run offers the import over an empty history. Its mark is stored
// once the history has told whether it holds messages, whatever the answer;
// a history that cannot be read now is asked about at a later opening.
void OfferImport()
{
    if (HistoryWindowLink::CloseRequested()) {
        StoreFirstRunMark();
        return;
    }
    const std::optional<bool> empty = DBIsBaseEmpty();
    if (!empty)
        return;
    StoreFirstRunMark();
    if (!*empty)
        return;
    if (AskQuestionDialog(kImportQuestion).DoModal(::GetActiveWindow()) != IDOK)
        return;
    ImportDialog().DoModal(::GetActiveWindow());
    if (DBEvents* events = DBEvents::Current())
        events->DBLoaded();
}

void RunWindow(const HistoryThreadParams& params)
{
    RegisteredMessageLoop loop;
    CHistoryWindow window;
    window.SetContacts(params.contacts, params.allowList);
    bool showRecent = false;
    const std::vector<std::wstring> all = params.contacts ? params.contacts->GetUserHandles() : std::vector<std::wstring>();
    TRACE_METHOD("ShowHistory");
    for (const std::wstring& name : NamesToShow(params.names, all, params.ownHandle, showRecent))
        window.AddNameToShow(name);
    // The core holds the cache by a face of its own; the window shows the
    // browser's cache behind it, and no other.
    window.SetHistoryCache(dynamic_cast<HistoryCache*>(params.cache));
    window.SetOwnHandle(params.ownHandle);

    LogPrintf("CreateEx window");
    if (window.CreateEx() == nullptr) {
        printf("\r\n  hWnd == 0 \r\n");
        fflush(stdout);
        return;
    }
    PublishedWindow published(window);
    if (!published) {
        window.DestroyWindow();
        return;
    }
    window.InitHistoryWindow();
    if (showRecent)
        window.MarkRecentUsersSelected();
    BringWindowToFront(window);
    window.ShowWindow(SW_SHOWNORMAL);
    window.UpdateWindow();
    LogPrintf("Show window");
    loop.Run();
}

}  // namespace

std::vector<std::wstring> NamesToShow(const std::vector<std::wstring>& requested,
                                      const std::vector<std::wstring>& allContacts, const std::wstring& ownHandle,
                                      bool& showRecent)
{
    showRecent = requested.empty();
    std::vector<std::wstring> names = showRecent ? allContacts : requested;
    // The own handle goes only from a list of several names: "me" and "anna" leave "anna", while
    // "me" alone stays.
    if (names.size() > 1)
        names.erase(std::remove(names.begin(), names.end(), ownHandle), names.end());
    return names;
}

DWORD WINAPI ShowHistory(LPVOID param)
{
    std::unique_ptr<HistoryThreadParams> params(static_cast<HistoryThreadParams*>(param));
    try {
        // The queue exists from now on, so a close request can reach the thread's modal loops.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        const bool first = IsFirstTimeRun(false);
        SetDBLibPath(params->storeLibraryPath);
        SetSQLitePath(params->sqliteFolder);
        SetDBPath(params->dbPath);
        if (first)
            OfferImport();
        if (!HistoryWindowLink::CloseRequested())
            RunWindow(*params);
    } catch (const std::exception& error) {
        LogPrintf("%s", error.what()[0] ? error.what() : "Error");
    } catch (...) {
        LogLastError("ShowHistory");
    }
    return 0;
}

void UpdateMessages(const std::wstring& chatName, bool chatExisted, std::vector<std::wstring> members,
                    const HistoryRow& row)
{
    TRACE_METHOD("UpdateMessages");
    // The message gets its own copies of the name and the row, and ownership passes to
    // HistoryWindowLink with the last call.
    auto message = std::make_unique<RecordedMessage>();
    message->chatName = chatName;
    message->chatExisted = chatExisted;
    message->members = std::move(members);
    message->row = row;
    HistoryWindowLink::PostNewMessage(std::move(message));
}
