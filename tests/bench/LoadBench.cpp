// The whole road of a selection on a large stored history. First the user's
// road: the history window as the host opens it, loading the recent contacts
// of histories in the shapes and layouts users keep (HostRoad). Then the
// history cache alone: it loads every chat of "All Contacts" into a real grid
// and dates tree, the newest at once and the rest on its loader. Beside it,
// in the same run, the store's own reading of the same chats; then going to
// the oldest chat and deleting a whole chat of 10,000 messages. Each once with
// 1,000,000 messages and once with 2,000,000, so each cost shows how it grows.
// "LoadBench road" or "LoadBench cache" runs only the one part.
#include <windows.h>
#include <commctrl.h>

#include "common/ChildWindowStyle.h"
#include "grid/CDataGridWTL.h"
#include "history/HistoryCache.h"
#include "panes/DatesTreeView.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "window/HistoryWindowView.h"
#include "common/ColorAttributes.h"

#include "BenchClient.h"
#include "BenchSupport.h"
#include "HostRoad.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include <atlctrls.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBigChat = 10000;
constexpr int kPerChat = 1000;

// The oldest chat holds 10,000 messages, every other one 1,000.
void FillStore(size_t messages)
{
    DBBeginTransaction();
    size_t stored = 0;
    for (int chat = 0; stored < messages; ++chat) {
        const int count = chat == 0 ? kBigChat : kPerChat;
        const std::wstring name = L"#me/$alice;" + std::to_wstring(chat);
        for (int i = 0; i < count && stored < messages; ++i, ++stored) {
            const MessageRecord record =
                MessageIn(name, { { L"me", L"Me" }, { L"alice", L"Alice" } }, i % 2 ? L"me" : L"alice",
                          L"Message " + std::to_wstring(stored) + L" of the history, with a few ordinary words",
                          40000.0 + chat + i / 100000.0, i == 0 ? MessageTypeFirstMessage : MessageTypeMessage);
            DBInsertMessage(&record);
        }
    }
    DBCommit();
}

struct Figures {
    double storeRead = 0, firstPage = 0, wholeLoad = 0, goToOldest = 0, deleteChat = 0;
};

Figures Measure(size_t messages, HWND host, SkypeInfo& contacts, const ColorAttributes& styles)
{
    Figures f;
    TempFolder folder;
    LoadStoreAt(folder.file(L"history.db"));
    {
        Stopwatch fill;
        FillStore(messages);
        std::printf("\n== %zu messages (stored in %.1f s)\n", messages, fill.Seconds());
    }

    const ChatIdList chats = DBGetChatsId({ L"alice" });
    {
        Stopwatch watch;
        size_t rows = 0;
        for (int64_t chat : chats)
            rows += DBGetHistoryByChatsId(chat).size();
        f.storeRead = watch.Seconds();
        std::printf("    (%zu chats, %zu rows read)\n", chats.size(), rows);
    }

    HistoryCache cache(&contacts);
    CDataGridWTL grid;
    grid.SetOwnerWindow(host);
    grid.SetColorAttributes(&styles);
    RECT gridPlace{ 260, 0, 1260, 800 };
    grid.Create(host, gridPlace, nullptr, kChildWindowStyle, 0);
    DatesTreeView dates;
    RECT treePlace{ 0, 0, 260, 800 };
    dates.Create(host, treePlace, nullptr, WS_CHILD | WS_VISIBLE);
    dates.InitTree();
    WTL::CProgressBarCtrl progress;
    RECT barPlace{ 0, 800, 1260, 820 };
    progress.Create(host, barPlace, nullptr, WS_CHILD);
    HistoryWindowView view(grid, progress, dates);
    cache.AttachWindow(&view);

    Stopwatch load;
    cache.BeginLoad({ L"alice" });
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    f.firstPage = load.Seconds();
    WaitPumping([&] { return !progress.IsWindowVisible(); }, INFINITE);
    grid.UpdateWindow();
    f.wholeLoad = load.Seconds();
    std::printf("    (%d rows in the grid)\n", grid.GetRowCount());

    {
        Stopwatch watch;
        const std::wstring key = FormatDateTime(cache.GetChatDate(chats.front()));
        const int row = grid.FindRowByTime(key);
        if (row != -1)
            grid.SelectLastRowOfChatAt(row);
        grid.UpdateScrollBars();
        grid.Invalidate(TRUE);
        grid.UpdateWindow();
        f.goToOldest = watch.Seconds();
    }
    {
        Stopwatch watch;
        DBBeginTransaction();
        DBDeleteChat(chats.front());
        grid.RemoveChats({ chats.front() });
        cache.DeleteChatFromCache(chats.front());
        DBCommit();
        grid.UpdateScrollBars();
        grid.Invalidate(TRUE);
        grid.UpdateWindow();
        f.deleteChat = watch.Seconds();
    }

    PrintComparison("load All Contacts, whole", f.wholeLoad, "the store reads the same chats", f.storeRead);
    PrintComparison("load All Contacts, first page painted", f.firstPage, "the whole load", f.wholeLoad);
    PrintComparison("go to the oldest chat", f.goToOldest, "the whole load", f.wholeLoad);
    PrintComparison("delete a chat of 10,000 messages", f.deleteChat, "the store reads every chat", f.storeRead);
    cache.DetachWindow();
    progress.DestroyWindow();
    dates.DestroyWindow();
    grid.DestroyWindow();
    UnLoadConvologStore();
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* part = argc > 1 ? argv[1] : "";
    const bool road = std::strcmp(part, "cache") != 0;
    // The histories are built while the store library is not loaded yet.
    if (road && !PrepareRoadHistories())
        return 1;
    BenchClient client(RoadContacts());
    if (!client.Attached())
        return 1;
    if (road)
        BenchmarkHostRoad(*client.contacts);
    if (std::strcmp(part, "road") == 0)
        return 0;

    HWND host = CreateBenchHost(L"LoadBenchHost", L"Load benchmark", 1280, 880);

    const Figures small = Measure(1000000, host, *client.contacts, client.styles);
    const Figures large = Measure(2000000, host, *client.contacts, client.styles);
    std::printf("\n== growth from 1,000,000 to 2,000,000 messages\n");
    PrintGrowth("the store reads every chat", small.storeRead, large.storeRead);
    PrintGrowth("load All Contacts, whole", small.wholeLoad, large.wholeLoad);
    PrintGrowth("load All Contacts, first page", small.firstPage, large.firstPage);
    PrintGrowth("go to the oldest chat", small.goToOldest, large.goToOldest);
    PrintGrowth("delete a chat of 10,000 messages", small.deleteChat, large.deleteChat);
    DestroyWindow(host);
    return 0;
}
