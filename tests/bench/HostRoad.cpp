/*
 * Times how long large histories take to appear in the history window, opened in this process and
 * through ConvologLauncher.exe, against reading the same chats from the store.
 * PrepareRoadHistories builds the history files beforehand; BenchmarkHostRoad then takes each
 * shape and size through BenchmarkShape, which goes over the layouts. A layout's file is copied,
 * read directly with SQLite, read through the loaded store, opened in the hosted window and, once
 * the store is unloaded, opened by the launcher. All ratios use the store's read of the contiguous
 * layout, so that layout has to be measured first.
 */
#include "HostRoad.h"

#include <windows.h>

#include "history/HistoryCache.h"
#include "settings/AllowHistoryList.h"
#include "settings/SettingNames.h"
#include "skype/HistoryThreadParams.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "window/HistoryWindowThread.h"

#include "BenchSupport.h"
#include "DirectHistoryReader.h"
#include "HistoryLayouts.h"
#include "LauncherRoad.h"
#include "RoadFigures.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr double kRoadAim = 2.0;        // the whole road against the store's read of the contiguous layout
constexpr double kFirstPageAim = 0.01;  // the first page against the whole road
// Each road and each store read is timed this many times.
constexpr int kRuns = 3;

// Adds the size of the body text to the rows and seconds of a read.
struct Reading : ReadFigures {
    size_t bodyBytes = 0;
};

Reading ReadThroughStore(const HistoryShape& shape)
{
    Reading reading;
    // The ids are fetched before the clock starts, so the time covers reading the chats' rows and
    // adding up their sizes.
    const ChatIdList chats = DBGetChatsId(HistoryContacts(shape));
    Stopwatch watch;
    for (int64_t chat : chats) {
        // One chat's rows are held at a time and released before the next chat is read; bodyBytes
        // is still the sum over all chats.
        const HistoryRows rows = DBGetHistoryByChatsId(chat);
        reading.rows += rows.size();
        for (const HistoryRow& row : rows)
            reading.bodyBytes += row.body.size() * sizeof(wchar_t);
    }
    reading.seconds = watch.Seconds();
    return reading;
}

using StoreReads = Runs<Reading>;
using Roads = Runs<Road>;

// From the host's Open to the first page painted, and to the status bar
// counting every row with the progress bar gone.
Road OpenTheWindow(SkypeInfo& contacts, size_t rows)
{
    // The cache and the allow list are handed over as plain pointers. Declared before the window,
    // they are destroyed after it.
    HistoryCache cache(&contacts);
    AllowHistoryList allowList(&contacts);
    HistoryWindowThread window;
    auto params = std::make_unique<HistoryThreadParams>();
    params->storeLibraryPath = GetDBLibPath();
    params->sqliteFolder = GetSQLitePath();
    params->dbPath = GetDBPath();
    params->ownHandle = L"me";
    params->contacts = &contacts;
    params->cache = &cache;
    params->allowList = &allowList;

    // Taken before Open, so it shows the process without this window's load.
    const Memory before = ProcessMemory(GetCurrentProcess());
    const Stopwatch watch;
    window.Open(std::move(params));
    // The window is passed as a way to look it up, not as a handle, because Open returns none.
    // rows is the count the status bar has to reach.
    Road road = FollowTheLoad([] { return FindProcessWindow(L"ConvologHistoryWindow"); }, rows, watch,
                              GetCurrentProcess());
    // Set afterwards because the assignment above fills the whole Road.
    road.memoryBefore = before;
    window.Close();
    return road;
}

double Megabytes(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

void PrintRoad(const char* road, const Roads& roads, const StoreReads& contiguousStore)
{
    const Road& fastest = roads.fastest;
    // Fastest run against fastest run: a road of 3.0 s over a store read of 2.0 s prints 1.50x and
    // meets the aim of 2. A first page at 0.02 s of those 3.0 s is 0.67 %, within the aim of 1 %.
    const double roadRatio = fastest.seconds / contiguousStore.fastest.seconds;
    const double pageShare = fastest.firstPage / fastest.seconds;
    // An infinite slowest time marks a run that did not finish; the note at the end of the line
    // appears even when another run did.
    std::printf("  %-10s %-9s %8.3f s (slowest %7.3f) %5.2fx of contiguous read (aim %.0fx: %s)   first page %6.3f s "
                "%5.2f%% (aim %.0f%%: %s)%s\n",
                "", road, fastest.seconds, roads.slowest, roadRatio, kRoadAim, roadRatio <= kRoadAim ? "met" : "MISSED",
                fastest.firstPage, pageShare * 100, kFirstPageAim * 100, pageShare <= kFirstPageAim ? "met" : "MISSED",
                std::isinf(roads.slowest) ? "   (a road did not finish)" : "");
    // Memory is shown for the first run because later hosted runs start in a process that has
    // already loaded the history.
    const Road& first = roads.first;
    std::printf("  %-10s %-9s after the first load: private memory %7.1f MB (%7.1f before opening), mapped file views "
                "%7.1f MB (%7.1f before)\n",
                "", "", Megabytes(first.memory.privateBytes), Megabytes(first.memoryBefore.privateBytes),
                Megabytes(first.memory.mappedBytes), Megabytes(first.memoryBefore.mappedBytes));
}

void PrintLayout(HistoryLayout layout, const StoreReads& store, const ReadFigures& direct)
{
    std::printf("  %-10s store read %7.3f s (slowest %7.3f)   direct SQLite, stock %7.3f s   body text held %6.1f MB\n",
                LayoutName(layout), store.fastest.seconds, store.slowest, direct.seconds,
                Megabytes(store.fastest.bodyBytes));
}

void BenchmarkShape(SkypeInfo& contacts, const HistoryShape& shape, int64_t messages, const std::wstring& settings)
{
    std::printf("\n== recent contacts opened, %lld messages in chats of %d among %d contacts (fastest of %d): the window"
                " as the host opens it in this process, and ConvologLauncher.exe started as a user starts it\n",
                static_cast<long long>(messages), shape.chatMessages, shape.contacts, kRuns);
    std::fflush(stdout);
    // Outlives the loop: the contiguous layout comes first in kHistoryLayouts and fills it, and
    // the later layouts are compared with it.
    StoreReads contiguousStore;
    for (HistoryLayout layout : kHistoryLayouts) {
        // Attaching writes the client's contacts into the file: a copy of the history takes it.
        const LauncherProfile profile(RoadContacts());
        const std::wstring& path = profile.DatabasePath();
        CopyFileW(CachedHistory(shape, layout, messages).c_str(), path.c_str(), FALSE);
        // Runs before LoadStoreAt, so the direct read doesn't share the file with the store.
        const ReadFigures direct = ReadEveryChatDirectly(path);
        LoadStoreAt(path);
        // What attaching to the client does once the store is loaded.
        contacts.LoadNames();
        // Besides the time, this gives the row count that both kinds of window opening wait for.
        const StoreReads store = Repeat<Reading>(kRuns, [&] { return ReadThroughStore(shape); });
        if (layout == HistoryLayout::Contiguous)
            contiguousStore = store;
        const Roads hosted = Repeat<Road>(kRuns, [&] {
            // Every opening is a first one: the window takes the product's default place and size.
            DeleteFileW(settings.c_str());
            return OpenTheWindow(contacts, store.fastest.rows);
        });
        // Must come before the launcher runs, so that this process no longer has the store loaded
        // while another program opens the file. The next turn needs it too: CachedHistory may have
        // to build a file, and that requires the store library to be unloaded.
        UnLoadConvologStore();
        const Roads launched = Repeat<Road>(kRuns, [&] { return profile.OpenTheWindow(store.fastest.rows); });
        PrintLayout(layout, store, direct);
        PrintRoad("hosted", hosted, contiguousStore);
        PrintRoad("launcher", launched, contiguousStore);
        std::fflush(stdout);
    }
}

}  // namespace

// Joins the contacts of all shapes in order of first appearance. The shapes number their contacts
// from the same start, so the 20 of the second are already among the 200 of the first and the
// result has 200 handles.
std::vector<std::wstring> RoadContacts()
{
    std::vector<std::wstring> handles;
    for (const HistoryShape& shape : kHistoryShapes)
        for (const std::wstring& handle : HistoryContacts(shape))
            if (std::find(handles.begin(), handles.end(), handle) == handles.end())
                handles.push_back(handle);
    return handles;
}

// Goes through 2 shapes, 2 sizes and 3 layouts, 12 files in all, and stops at the first that can't
// be made. Call it while the store library is not loaded in this process, as building requires.
bool PrepareRoadHistories()
{
    for (const HistoryShape& shape : kHistoryShapes)
        for (int64_t messages : kHistorySizes)
            for (HistoryLayout layout : kHistoryLayouts) {
                Stopwatch build;
                if (CachedHistory(shape, layout, messages).empty()) {
                    std::printf("the %s history of %s, %lld messages, could not be built\n", LayoutName(layout),
                                shape.name, static_cast<long long>(messages));
                    return false;
                }
                // A file already there returns quickly, so more than a second is taken to mean
                // that it was built now.
                if (build.Seconds() > 1)
                    std::printf("(%s history of %s, %lld messages, built in %.1f s)\n", LayoutName(layout),
                                shape.name, static_cast<long long>(messages), build.Seconds());
            }
    std::fflush(stdout);
    return true;
}

void BenchmarkHostRoad(SkypeInfo& contacts)
{
    // Must live until the last shape is done: the windows keep their settings in this folder, and
    // the settings file is deleted there before each hosted opening.
    TempFolder settingsFolder;
    UseSettingsFolder(settingsFolder.path());
    const std::wstring settings = settingsFolder.file(SettingNames::ApplicationSettingsFile);
    for (const HistoryShape& shape : kHistoryShapes)
        for (int64_t messages : kHistorySizes)
            BenchmarkShape(contacts, shape, messages, settings);
}
