// The message grid's costs on a large history: a real grid in a real window
// under Xvfb, filled with 1,000,000 messages over 10,000 chats and then with
// 2,000,000, each cost printed beside its floor, and each cost's growth
// from the first history to the second.
#include <windows.h>
#include <psapi.h>

#include "common/ChildWindowStyle.h"
#include "grid/CDataGridWTL.h"
#include "history/HistoryCache.h"
#include "util/LocalTime.h"
#include "util/WildcardMatch.h"

#include "BenchClient.h"
#include "BenchSupport.h"
#include "GridResources.h"
#include "GridTestAccess.h"
#include "TestFiles.h"
#include "TestHistory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The grid and PaintFloor's bitmap share this size, so a paint and its floor cover the same
// pixels.
constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 800;
// Stays the same for both histories, so a larger history means longer chats: 100 rows in each at
// 1,000,000 messages, 200 at 2,000,000.
constexpr int kChats = 10000;
constexpr int kPaintsPerPlace = 20;
constexpr int kScrollSteps = 200;
// Also sets the spacing of the deleted messages, n / kDeleted, which is used as a divisor. A
// history must therefore hold at least this many messages.
constexpr size_t kDeleted = 10000;
constexpr int kTimeLookups = 10;

// Reads the whole process, so a figure means something only as the difference between two
// readings. The counters start at zero, and a failed query therefore yields 0.
size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    // Wine leaves PrivateUsage at 0; the commit charge is the same figure here.
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

// Every 100th body holds "needle"; the very last one "lastone".
std::wstring Body(size_t message, size_t count)
{
    // message counts from 0 over the whole history. Every body holds "Message", one in a hundred
    // "needle" and none "absent", and the three filter texts in Measure rely on that.
    std::wstring body = L"Message " + std::to_wstring(message) + L" of the history, with a few ordinary words";
    if (message % 100 == 50)
        body += L" needle";
    // For 1,000,000 messages this is number 999,999, the last row of the last chat, so a search
    // for it has to go through the entire history.
    if (message + 1 == count)
        body += L" lastone";
    return body;
}

// The rows of each chat, as the history cache builds them from stored rows.
std::vector<std::vector<RowPtr>> BuildRows(size_t messages, double& seconds, size_t& bodyBytes)
{
    std::vector<std::vector<RowPtr>> chats(kChats);
    // Whole division drops any remainder. The count should divide by kChats, or the message that
    // carries "lastone" is not among the rows built.
    size_t perChat = messages / kChats;
    bodyBytes = 0;
    // The time covers making the text and formatting the times as well as allocating the rows.
    Stopwatch watch;
    // As the history cache does: one names record per sender.
    SharedRowNames alice = MakeRowNames(L"Alice", L"alice");
    SharedRowNames me = MakeRowNames(L"Me", L"me");
    size_t message = 0;
    for (size_t chat = 0; chat < static_cast<size_t>(kChats); ++chat) {
        // Exact capacity keeps regrowth out of the time and spare slots out of the memory measured
        // per row.
        chats[chat].reserve(perChat);
        for (size_t i = 0; i < perChat; ++i, ++message) {
            RowContent content;
            content.body = Body(message, messages);
            // Counted here because content is moved into its row below and its body can't be
            // relied on afterwards.
            bodyBytes += content.body.size() * sizeof(wchar_t);
            content.names = i % 2 ? me : alice;
            // A second apart: only one row has a given time.
            FormatRowTime(1760000000 + static_cast<int64_t>(message), content.time);
            content.chatId = static_cast<int64_t>(chat + 1);
            // Ids start at 1, so message k has id k + 1. The deletion in Measure picks its ids by
            // this rule.
            content.messageId = static_cast<int64_t>(message + 1);
            // Even rows are Alice's and get 1, odd rows are from "me" and get 0, in step with the
            // names chosen above.
            int direction = static_cast<int>(i % 2 == 0);
            // A chat of 100 rows gets one start row, 14 call rows (7, 14, ... 98) and 85 plain
            // ones, so painting meets all three row types.
            if (i == 0)
                chats[chat].push_back(std::make_shared<DG_StartChatRow>(3, direction, std::move(content), L"(Alice)"));
            else if (i % 7 == 0)
                chats[chat].push_back(std::make_shared<DG_CallChatRow>(8, direction, std::move(content)));
            else
                chats[chat].push_back(std::make_shared<DG_ROW>(2, direction, std::move(content)));
        }
    }
    seconds = watch.Seconds();
    return chats;
}

// Times are in seconds for one operation, averaged where it is repeated; the last three fields are
// bytes per row. The Floor fields hold the cost of plain code doing comparable work. Index 0, 1
// and 2 of filter and wildcard stand for 0 %, 1 % and 100 % hits.
struct Figures {
    double build = 0, insert = 0;
    double paintFirst = 0, paintMiddle = 0, paintLast = 0, paintFloor = 0;
    double line = 0, page = 0, thumb = 0;
    double filter[3] = {0, 0, 0}, wildcard[3] = {0, 0, 0};
    double find = 0, findFloor = 0;
    double findTime = 0, findTimeFloor = 0;
    double selectAll = 0, touchAll = 0;
    double deletion = 0, deletionFloor = 0;
    double rowBytes = 0, gridBytes = 0, bodyBytes = 0;
};

// Owns one grid window inside the host and times single operations on it. The cache and the styles
// are borrowed and must outlive it. Measure makes a new one for each history, so nothing carries
// over from the smaller grid to the larger.
class GridBench {
public:
    GridBench(HWND host, HistoryCache* cache, const ColorAttributes* styles) : mCache(cache)
    {
        mGrid.SetOwnerWindow(host);
        mGrid.SetColorAttributes(styles);
        RECT place{0, 0, kClientWidth, kClientHeight};
        mGrid.Create(host, place, nullptr, kChildWindowStyle, 0);
        // Kept so that PaintFloor draws with the same styles as the grid.
        mStyles = styles;
    }
    ~GridBench() { mGrid.DestroyWindow(); }

    int Count() { return mGrid.GetRowCount(); }

    // One paint at a place never painted before (its rows are measured then).
    double PaintAt(int position)
    {
        Stopwatch watch;
        // SetScrollPos moves the bar without sending WM_VSCROLL, so the grid is told and
        // invalidated by hand below.
        mGrid.SetScrollPos(SB_VERT, position, TRUE);
        mGrid.SendMessageW(UM_GRID_DIRTY, 0, 0);
        mGrid.Invalidate(FALSE);
        // Sends the paint at once instead of leaving it for a message loop, which puts it inside
        // the measured time.
        mGrid.UpdateWindow();
        return watch.Seconds();
    }

    // Averages kPaintsPerPlace paints whose top rows lie 20 apart: starting at row 0 they are 0,
    // 20, ... 380. Unit turns a row number into a scroll bar position for the present row count.
    double PaintAround(size_t row)
    {
        double unit = GridTestAccess::Scroll(mGrid).Unit(static_cast<size_t>(Count()));
        double total = 0;
        for (int i = 0; i < kPaintsPerPlace; ++i)
            total += PaintAt(static_cast<int>((static_cast<double>(row) + i * 20) * unit));
        return total / kPaintsPerPlace;
    }

    // The same page's rows measured and drawn straight into a picture.
    double PaintFloor(const std::vector<RowPtr>& rows)
    {
        HDC screen = GetDC(mGrid);
        HDC picture = CreateCompatibleDC(screen);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
        // compatible with it would be monochrome too.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kClientWidth, kClientHeight);
        HGDIOBJ previous = SelectObject(picture, bitmap);
        Stopwatch watch;
        for (int repeat = 0; repeat < kPaintsPerPlace; ++repeat) {
            RECT all{0, 0, kClientWidth, kClientHeight};
            FillRect(picture, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            int y = 0;
            for (const RowPtr& row : rows) {
                RowLayout layout;
                // The rectangle passed in has no height; the row's height comes back in layout and
                // places the next row. Measuring anew in every repeat matches a grid paint that
                // meets unmeasured rows.
                row->Measure(picture, RECT{0, 0, kClientWidth - 15, 0}, mStyles, layout);
                RECT rect{-1, y, kClientWidth + 1, y + layout.height};
                row->Draw(picture, rect, mStyles, layout, false);
                // Neighbouring rows share one pixel line: a row 20 high at y 0 ends at 20 and the
                // next starts at 19.
                y = rect.bottom - 1;
                if (y > kClientHeight)
                    break;
            }
            // The copy to the window belongs to the floor, since a page isn't visible without it.
            BitBlt(screen, 0, 0, kClientWidth, kClientHeight, picture, 0, 0, SRCCOPY);
        }
        double seconds = watch.Seconds() / kPaintsPerPlace;
        // A bitmap can't be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(picture, previous);
        DeleteObject(bitmap);
        DeleteDC(picture);
        ReleaseDC(mGrid, screen);
        return seconds;
    }

    double Scroll(int code)
    {
        // Placing the grid happens before the clock starts. At 2,000,000 rows the position is
        // 666,666 * 500 = 333,333,000, which still fits an int.
        PaintAt(Count() / 3 * 500);
        Stopwatch watch;
        for (int i = 0; i < kScrollSteps; ++i)
            mGrid.SendMessageW(WM_VSCROLL, code, 0);
        return watch.Seconds() / kScrollSteps;
    }

    double Thumb()
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        mGrid.GetScrollInfo(SB_VERT, &info);
        Stopwatch watch;
        // 7919 shares no factor with 200, so the steps visit all 200 places once in scattered
        // order: 0, 119, 38, 157 and so on. The product is taken in long long because nMax times
        // up to 199 can overflow an int.
        for (int i = 0; i < kScrollSteps; ++i)
            PaintAt(static_cast<int>((static_cast<long long>(info.nMax) * ((i * 7919) % kScrollSteps)) / kScrollSteps));
        return watch.Seconds() / kScrollSteps;
    }

    double Filter(const wchar_t* text)
    {
        Stopwatch watch;
        mGrid.Filter(text, true, mCache);
        double seconds = watch.Seconds();
        // Runs after the time is taken, so undoing the filter isn't charged to it and the next
        // text starts from the full list.
        GridList(mGrid).RestoreRows();
        return seconds;
    }

    CDataGridWTL mGrid;
    HistoryCache* mCache;
    const ColorAttributes* mStyles = nullptr;
};

// The floor for Filter: one pass over all bodies in this thread. At 1,000,000 messages the three
// texts hit 0, 10,000 and 1,000,000 rows, and the printed count shows that the texts still match
// what Body writes.
double WildcardOver(const std::vector<std::vector<RowPtr>>& chats, const std::wstring& text)
{
    std::wstring pattern = L"*" + text + L"*";
    size_t hits = 0;
    Stopwatch watch;
    for (const auto& chat : chats)
        for (const RowPtr& row : chat)
            hits += WildcardMatch(pattern, row->body) ? 1 : 0;
    double seconds = watch.Seconds();
    std::printf("    (%zu rows hold \"%ls\")\n", hits, text.c_str());
    return seconds;
}

// Runs all steps on one grid, so their order matters: memory is read between building and
// inserting, filters put the rows back, and the deletion comes last because it changes the grid
// for good. The rows in chats stay alive throughout, and the floor loops read them there.
Figures Measure(size_t messages, HWND host, HistoryCache* cache, const ColorAttributes* styles)
{
    Figures f;
    std::printf("\n== %zu messages over %d chats\n", messages, kChats);
    size_t before = PrivateBytes();
    size_t bodyBytes = 0;
    std::vector<std::vector<RowPtr>> chats = BuildRows(messages, f.build, bodyBytes);
    size_t built = PrivateBytes();
    // The number of rows really built, and the divisor for all figures per row.
    size_t n = messages / kChats * kChats;
    f.bodyBytes = static_cast<double>(bodyBytes) / n;
    f.rowBytes = static_cast<double>(built - before) / n;

    GridBench bench(host, cache, styles);
    {
        Stopwatch watch;
        // As the loader does: each chat's rows before the first row, last chat first.
        for (auto chat = chats.rbegin(); chat != chats.rend(); ++chat)
            GridList(bench.mGrid).InsertRows(*chat);
        // Needed before any PaintAt, because Windows cuts a scroll position back to the bar's
        // range.
        bench.mGrid.UpdateScrollBars();
        f.insert = watch.Seconds();
    }
    // chats already held the rows at the earlier reading, so this difference is what the grid
    // adds.
    f.gridBytes = static_cast<double>(PrivateBytes() - built) / n;
    PrintComparison("insert all rows into the grid", f.insert, "build the same rows", f.build);

    // An untimed paint, so that work done only at the very first one stays out of the average.
    bench.PaintAt(0);
    f.paintFirst = bench.PaintAround(0);
    f.paintMiddle = bench.PaintAround(n / 2);
    // Leaves room for all the steps of PaintAround: at 1,000,000 rows they start at 999,570 and
    // the last one has row 999,950 on top, 50 rows before the end.
    f.paintLast = bench.PaintAround(n - kPaintsPerPlace * 20 - 30);
    f.paintFloor = bench.PaintFloor(chats[0]);
    PrintComparison("paint the first page", f.paintFirst, "draw and copy a page directly", f.paintFloor);
    PrintComparison("paint a page in the middle", f.paintMiddle, "draw and copy a page directly", f.paintFloor);
    // Compared with the first page instead of the floor, to show whether the place in the list
    // changes the cost.
    PrintComparison("paint the last page", f.paintLast, "paint the first page", f.paintFirst);

    f.line = bench.Scroll(SB_LINEDOWN);
    f.page = bench.Scroll(SB_PAGEDOWN);
    f.thumb = bench.Thumb();
    PrintComparison("scroll one line and paint", f.line, "draw and copy a page directly", f.paintFloor);
    PrintComparison("scroll one page and paint", f.page, "draw and copy a page directly", f.paintFloor);
    PrintComparison("move the thumb and paint", f.thumb, "draw and copy a page directly", f.paintFloor);

    const wchar_t* texts[3] = {L"absent", L"needle", L"Message"};
    const char* labels[3] = {"filter, 0 % hits", "filter, 1 % hits", "filter, 100 % hits"};
    for (int i = 0; i < 3; ++i) {
        f.wildcard[i] = WildcardOver(chats, texts[i]);
        f.filter[i] = bench.Filter(texts[i]);
        PrintComparison(labels[i], f.filter[i], "WildcardMatch over the bodies", f.wildcard[i]);
    }

    {
        Stopwatch watch;
        size_t found = 0;
        // Doesn't stop at the hit, which costs nothing extra because the hit is in the last row.
        for (const auto& chat : chats)
            for (const RowPtr& row : chat)
                found += row->body.find(L"lastone") != std::wstring::npos ? 1 : 0;
        f.findFloor = watch.Seconds();
        GridList(bench.mGrid).ClearSelection();
        Stopwatch findWatch;
        bench.mGrid.FindNext(L"lastone", false);
        // Any repaint the find asks for is counted with it.
        bench.mGrid.UpdateWindow();
        f.find = findWatch.Seconds();
        PrintComparison("find the last row", f.find, "search the bodies", f.findFloor);
    }

    {
        // As the dates tree asks when the newest chat's time is chosen: nearly every row is passed.
        const int64_t newest = chats.back().front()->time.seconds;
        // The grid is asked with formatted text while the floor compares plain seconds. At
        // 1,000,000 messages the wanted row is 999,900, the first of the last chat.
        const std::wstring key = FormatDateTime(newest);
        int found = -1;
        Stopwatch watch;
        for (int i = 0; i < kTimeLookups; ++i)
            found = bench.mGrid.FindRowByTime(key);
        f.findTime = watch.Seconds() / kTimeLookups;
        size_t floorFound = 0;
        Stopwatch floor;
        for (int i = 0; i < kTimeLookups; ++i) {
            floorFound = 0;
            // A break leaves just the inner loop; this flag ends the outer one as well.
            bool seen = false;
            for (const auto& chat : chats) {
                for (const RowPtr& row : chat) {
                    if (row->time.seconds == newest) {
                        seen = true;
                        break;
                    }
                    ++floorFound;
                }
                if (seen)
                    break;
            }
        }
        f.findTimeFloor = floor.Seconds() / kTimeLookups;
        std::printf("    (the grid finds row %d, the plain scan row %zu)\n", found, floorFound);
        PrintComparison("find the newest chat by its time", f.findTime, "compare one number per row", f.findTimeFloor);
    }

    {
        Stopwatch watch;
        {
            // Selection is reached directly here, so the row lock is taken by hand. The inner
            // block releases it before the time is read.
            CriticalSectionLock lock(GridTestAccess::RowLock(bench.mGrid));
            GridTestAccess::Selection(bench.mGrid).SelectAll();
        }
        f.selectAll = watch.Seconds();
        Stopwatch touch;
        // Being volatile, it makes the compiler keep every read and addition, so the loop can't be
        // removed.
        volatile size_t characters = 0;
        for (const auto& chat : chats)
            for (const RowPtr& row : chat)
                characters = characters + row->body.size();
        f.touchAll = touch.Seconds();
        PrintComparison("select all", f.selectAll, "touch every row once", f.touchAll);

        std::vector<int64_t> ids;
        // The step is 100 at 1,000,000 messages, giving ids 1, 101, ... 999,901. As kDeleted
        // equals kChats, these are the first rows of all the chats.
        for (size_t i = 0; i < kDeleted; ++i)
            ids.push_back(static_cast<int64_t>(i * (n / kDeleted) + 1));
        // The grid's share of a deletion: the rows of the deleted messages go in one pass.
        Stopwatch deletion;
        bench.mGrid.RemoveMessages(ids);
        bench.mGrid.UpdateScrollBars();
        bench.mGrid.Invalidate(TRUE);
        bench.mGrid.UpdateWindow();
        f.deletion = deletion.Seconds();
        // Filled before the clock starts. chats still holds the same rows, so erasing here moves
        // and releases pointers but frees no row.
        std::vector<RowPtr> flat;
        flat.reserve(n);
        for (const auto& chat : chats)
            flat.insert(flat.end(), chat.begin(), chat.end());
        Stopwatch floor;
        // Picks the same messages as ids does: id 101 gives 100 % 100 == 0. At 1,000,000 messages
        // 990,000 rows remain, to compare with the grid's count.
        flat.erase(std::remove_if(flat.begin(), flat.end(),
                                  [n](const RowPtr& row) { return (row->messageId - 1) % static_cast<int64_t>(n / kDeleted) == 0; }),
                   flat.end());
        f.deletionFloor = floor.Seconds();
        std::printf("    (%d rows left in the grid, %zu in the plain list)\n", bench.Count(), flat.size());
        PrintComparison("delete the rows of 10,000 messages", f.deletion, "erase them from a plain list", f.deletionFloor);
    }
    std::printf("%-40s %8.1f B   %-32s %8.1f B   ratio %.2f\n", "memory per row: the row", f.rowBytes,
                "the body's own bytes", f.bodyBytes, f.rowBytes / f.bodyBytes);
    std::printf("%-40s %8.1f B\n", "memory per row: the grid's own state", f.gridBytes);
    std::fflush(stdout);
    return f;
}

}  // namespace

int main()
{
    BenchClient client;
    if (!client.Attached())
        return 1;
    // Works on the client's contacts, so it is declared after the client and destroyed before it.
    HistoryCache cache(client.contacts.get());

    // The deletion asks nothing: its setting lives in a folder of the run.
    TempFolder settings;
    UseSettingsFolder(settings.path());
    WritePrivateProfileStringW(L"RemoveMessage", L"Show", L"0", settings.file(L"HistoryApplicationSettings.ini").c_str());

    // The window size includes frame and title bar, hence larger than the grid.
    HWND host = CreateBenchHost(L"GridBenchHost", L"Grid benchmark", kClientWidth + 40, kClientHeight + 60);

    Figures small = Measure(1000000, host, &cache, &client.styles);
    Figures large = Measure(2000000, host, &cache, &client.styles);

    // A ratio near 1 means a cost that doesn't depend on the history's size, near 2 one that grows
    // in step with it. The deletion removes 10,000 messages in both runs.
    std::printf("\n== growth from 1,000,000 to 2,000,000 messages\n");
    PrintGrowth("insert all rows", small.insert, large.insert);
    PrintGrowth("paint the first page", small.paintFirst, large.paintFirst);
    PrintGrowth("paint a page in the middle", small.paintMiddle, large.paintMiddle);
    PrintGrowth("paint the last page", small.paintLast, large.paintLast);
    PrintGrowth("scroll one line", small.line, large.line);
    PrintGrowth("scroll one page", small.page, large.page);
    PrintGrowth("move the thumb", small.thumb, large.thumb);
    PrintGrowth("filter, 0 % hits", small.filter[0], large.filter[0]);
    PrintGrowth("filter, 1 % hits", small.filter[1], large.filter[1]);
    PrintGrowth("filter, 100 % hits", small.filter[2], large.filter[2]);
    PrintGrowth("find the last row", small.find, large.find);
    PrintGrowth("find the newest chat by its time", small.findTime, large.findTime);
    PrintGrowth("select all", small.selectAll, large.selectAll);
    PrintGrowth("delete 10,000 selected rows", small.deletion, large.deletion);
    DestroyWindow(host);
    return 0;
}
