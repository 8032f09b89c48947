#include "HostRoad.h"

#include <windows.h>
#include <commctrl.h>

#include "grid/HistoryCache.h"
#include "settings/AllowHistoryList.h"
#include "settings/SettingNames.h"
#include "skype/HistoryCacheFactory.h"
#include "skype/HistoryThreadParams.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "window/HistoryWindowThread.h"

#include "BenchSupport.h"
#include "DirectHistoryReader.h"
#include "HistoryLayouts.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr double kRoadAim = 2.0;        // the whole road against the store's read of the contiguous layout
constexpr double kFirstPageAim = 0.01;  // the first page against the whole road
constexpr DWORD kRoadLimitMs = 15 * 60 * 1000;
// The machines these run on are shared: each road and each store read is
// timed this many times, and the fastest counts, beside the slowest.
constexpr int kRuns = 3;
const HistoryShape kShapes[] = {kManySmallChats, kFewLargeChats};
const int64_t kSizes[] = {1000000, 2000000};
const HistoryLayout kLayouts[] = {HistoryLayout::Contiguous, HistoryLayout::Live, HistoryLayout::Extreme};

struct Reading {
    double seconds = 0;
    size_t rows = 0;
    size_t bodyBytes = 0;
};

Reading ReadDirectly(const std::wstring& path)
{
    const ReadFigures direct = ReadEveryChatDirectly(path);
    Reading reading;
    reading.seconds = direct.seconds;
    reading.rows = direct.rows;
    return reading;
}

Reading ReadThroughStoreOnce(const HistoryShape& shape)
{
    Reading reading;
    const ChatIdList chats = DBGetChatsId(HistoryContacts(shape));
    Stopwatch watch;
    for (int64_t chat : chats) {
        const HistoryRows rows = DBGetHistoryByChatsId(chat);
        reading.rows += rows.size();
        for (const HistoryRow& row : rows)
            reading.bodyBytes += row.body.size() * sizeof(wchar_t);
    }
    reading.seconds = watch.Seconds();
    return reading;
}

struct Timed {
    Reading fastest;
    double slowest = 0;
};

Timed ReadThroughStore(const HistoryShape& shape)
{
    Timed timed;
    for (int run = 0; run < kRuns; ++run) {
        const Reading reading = ReadThroughStoreOnce(shape);
        if (run == 0 || reading.seconds < timed.fastest.seconds)
            timed.fastest = reading;
        timed.slowest = std::max(timed.slowest, reading.seconds);
    }
    return timed;
}

// Committed memory of the process by kind; the counters of GetProcessMemoryInfo
// leave the private bytes out under Wine.
struct Memory {
    size_t privateBytes = 0;
    size_t mappedBytes = 0;  // views of mapped files
};

Memory ProcessMemory()
{
    Memory memory;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_COMMIT)
            continue;
        if (region.Type == MEM_PRIVATE)
            memory.privateBytes += region.RegionSize;
        else if (region.Type == MEM_MAPPED)
            memory.mappedBytes += region.RegionSize;
    }
    return memory;
}

// This thread stands for the host's: it runs its messages while it waits.
bool WaitPumping(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

std::wstring StatusText(HWND statusBar)
{
    wchar_t text[64] = L"";
    DWORD_PTR result = 0;
    SendMessageTimeoutW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000, &result);
    return text;
}

struct Road {
    double firstPage = 0;
    double whole = 0;
    bool finished = false;
    Memory memory;
};

// The fastest of the roads, and the memory after the first of them, which
// no earlier opening of this history has left its heap to.
struct Roads {
    Road fastest;
    double slowest = 0;
    bool finished = true;
    Memory firstMemory;
};

// From the host's Open to the first page painted, and to the status bar
// counting every row with the progress bar gone.
Road OpenTheWindow(SkypeInfo& contacts, size_t rows)
{
    const auto cache = MakeHistoryCache(&contacts);
    AllowHistoryList allowList(&contacts);
    HistoryWindowThread window;
    auto params = std::make_unique<HistoryThreadParams>();
    params->storeLibraryPath = GetDBLibPath();
    params->sqliteFolder = GetSQLitePath();
    params->dbPath = GetDBPath();
    params->ownHandle = L"me";
    params->contacts = &contacts;
    params->cache = cache.cache.get();
    params->allowList = &allowList;

    Road road;
    Stopwatch watch;
    window.Open(std::move(params));
    HWND frame = nullptr;
    if (!WaitPumping([&] { return (frame = FindProcessWindow(L"ConvologHistoryWindow")) && IsWindowVisible(frame); },
                     kRoadLimitMs))
        return road;
    // Answered once the thread runs its loop, after the window's first paint.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, kRoadLimitMs, &result);
    road.firstPage = watch.Seconds();

    HWND statusBar = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
    HWND progressBar = FindWindowExW(statusBar, nullptr, PROGRESS_CLASSW, nullptr);
    const std::wstring everyRow = std::to_wstring(rows) + L" items in history";
    road.finished = WaitPumping(
        [&] { return !IsWindowVisible(progressBar) && StatusText(statusBar) == everyRow; }, kRoadLimitMs);
    road.whole = watch.Seconds();
    road.memory = ProcessMemory();
    window.Close();
    return road;
}

double Megabytes(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

void PrintRoad(HistoryLayout layout, const Roads& roads, const Timed& store, const Timed& contiguousStore,
               const Reading& direct)
{
    const Road& road = roads.fastest;
    const double roadRatio = road.whole / contiguousStore.fastest.seconds;
    const double pageShare = road.firstPage / road.whole;
    std::printf("  %-10s road %8.3f s (slowest %7.3f) %5.2fx of contiguous read (aim %.0fx: %s)   first page %6.3f s "
                "%5.2f%% (aim %.0f%%: %s)\n",
                LayoutName(layout), road.whole, roads.slowest, roadRatio, kRoadAim, roadRatio <= kRoadAim ? "met" : "MISSED",
                road.firstPage, pageShare * 100, kFirstPageAim * 100, pageShare <= kFirstPageAim ? "met" : "MISSED");
    std::printf("  %-10s store read %7.3f s (slowest %7.3f)   direct SQLite, stock %7.3f s%s\n", "",
                store.fastest.seconds, store.slowest, direct.seconds, roads.finished ? "" : "   (a road did not finish)");
    std::printf("  %-10s after the first load: private memory %7.1f MB, mapped file views %7.1f MB, body text held "
                "%6.1f MB\n",
                "", Megabytes(roads.firstMemory.privateBytes), Megabytes(roads.firstMemory.mappedBytes),
                Megabytes(store.fastest.bodyBytes));
    std::fflush(stdout);
}

Roads OpenTheWindowRepeatedly(SkypeInfo& contacts, size_t rows, const std::wstring& settings)
{
    Roads roads;
    for (int run = 0; run < kRuns; ++run) {
        // Every opening is a first one: the window takes the product's default place and size.
        DeleteFileW(settings.c_str());
        const Road road = OpenTheWindow(contacts, rows);
        roads.finished = roads.finished && road.finished;
        if (run == 0)
            roads.firstMemory = road.memory;
        if (run == 0 || road.whole < roads.fastest.whole)
            roads.fastest = road;
        roads.slowest = std::max(roads.slowest, road.whole);
    }
    return roads;
}

void BenchmarkShape(SkypeInfo& contacts, const HistoryShape& shape, int64_t messages, const std::wstring& settings)
{
    std::printf("\n== the window as the host opens it, recent contacts, %lld messages in chats of %d among %d contacts"
                " (fastest of %d)\n",
                static_cast<long long>(messages), shape.chatMessages, shape.contacts, kRuns);
    std::fflush(stdout);
    Timed contiguousStore;
    for (HistoryLayout layout : kLayouts) {
        // Attaching writes the client's contacts into the file: a copy of the history takes it.
        TempFolder folder;
        const std::wstring path = folder.file(L"history.db");
        CopyFileW(CachedHistory(shape, layout, messages).c_str(), path.c_str(), FALSE);
        const Reading direct = ReadDirectly(path);
        LoadStoreAt(path);
        // What attaching to the client does once the store is loaded.
        contacts.LoadNames();
        const Timed store = ReadThroughStore(shape);
        if (layout == HistoryLayout::Contiguous)
            contiguousStore = store;
        const Roads roads = OpenTheWindowRepeatedly(contacts, store.fastest.rows, settings);
        UnLoadConvologStore();
        PrintRoad(layout, roads, store, contiguousStore, direct);
    }
}

}  // namespace

std::vector<std::wstring> RoadContacts()
{
    std::vector<std::wstring> handles;
    for (const HistoryShape& shape : kShapes)
        for (const std::wstring& handle : HistoryContacts(shape))
            if (std::find(handles.begin(), handles.end(), handle) == handles.end())
                handles.push_back(handle);
    return handles;
}

bool PrepareRoadHistories()
{
    for (const HistoryShape& shape : kShapes)
        for (int64_t messages : kSizes)
            for (HistoryLayout layout : kLayouts) {
                Stopwatch build;
                if (CachedHistory(shape, layout, messages).empty()) {
                    std::printf("the %s history of %s, %lld messages, could not be built\n", LayoutName(layout),
                                shape.name, static_cast<long long>(messages));
                    return false;
                }
                if (build.Seconds() > 1)
                    std::printf("(%s history of %s, %lld messages, built in %.1f s)\n", LayoutName(layout),
                                shape.name, static_cast<long long>(messages), build.Seconds());
            }
    std::fflush(stdout);
    return true;
}

void BenchmarkHostRoad(SkypeInfo& contacts)
{
    TempFolder settingsFolder;
    UseSettingsFolder(settingsFolder.path());
    const std::wstring settings = settingsFolder.file(SettingNames::ApplicationSettingsFile);
    for (const HistoryShape& shape : kShapes)
        for (int64_t messages : kSizes)
            BenchmarkShape(contacts, shape, messages, settings);
}
