// Every chat of a large history read through GetHistoryByChatsId, on the same
// history laid out three ways in the file, beside direct SQLite with SQLite's
// stock settings reading the same chats into the same records. Each layout
// is compared with the contiguous one of the same shape and size, and the
// store's read with the read it makes without the memory map.
#define CONVOLOG_STORE_DECLARE_EXPORTS
#include "ConvologStore.h"

#include "BenchSupport.h"
#include "DirectHistoryReader.h"
#include "HistoryLayouts.h"
#include "QueryRunner.h"
#include "StoreLoads.h"
#include "TestFiles.h"

#include <sqlite3.h>

#include <iterator>
#include <vector>

namespace {

constexpr double kLayoutAim = 1.3;
constexpr int kStoreRuns = 3;

// Brings the file into the system's cache, so every reader meets it there.
void ReadThrough(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::vector<char> block(1 << 20);
    DWORD read = 0;
    while (ReadFile(file, block.data(), DWORD(block.size()), &read, nullptr) && read > 0) {
    }
    CloseHandle(file);
}

// mapped false: the store's connection as it reads a file on a network or
// removable drive, through plain reads instead of the memory map.
ReadFigures ReadThroughStore(const std::wstring& path, const HistoryShape& shape, bool mapped)
{
    const std::wstring folder = ProgramFolder();
    InitDB(&path, &folder, false);
    if (!mapped)
        ExecuteQuery(nullptr, nullptr, L"pragma mmap_size = 0;");
    const TextList handles = HistoryContacts(shape);
    const ChatIdList chats = *GetChatsId(&handles);
    ReadFigures figures;
    Stopwatch watch;
    for (int64_t chat : chats) {
        const std::wstring id = std::to_wstring(chat);
        figures.rows += GetHistoryByChatsId(&id, 0, 0)->size();
    }
    figures.seconds = watch.Seconds();
    CloseDB();
    return figures;
}

struct LayoutFigures {
    std::wstring path;
    ReadFigures store;  // the fastest of kStoreRuns
    ReadFigures unmapped;  // the same, with the map off
    ReadFigures direct;
};

void PrintLayout(HistoryLayout layout, const LayoutFigures& figures, const LayoutFigures& contiguous)
{
    const double storeRatio = figures.store.seconds / contiguous.store.seconds;
    std::printf("  %-11s store %8.3f s  %5.2fx of contiguous (aim %.1fx: %s)   direct SQLite, stock %8.3f s  %5.2fx"
                "   store/direct %.2f   rows %zu/%zu\n"
                "  %-11s store, map off (network drive) %8.3f s  %5.2fx of the mapped read   rows %zu\n",
                LayoutName(layout), figures.store.seconds, storeRatio, kLayoutAim,
                storeRatio <= kLayoutAim ? "met" : "MISSED", figures.direct.seconds,
                figures.direct.seconds / contiguous.direct.seconds, figures.store.seconds / figures.direct.seconds,
                figures.store.rows, figures.direct.rows, "", figures.unmapped.seconds,
                figures.unmapped.seconds / figures.store.seconds, figures.unmapped.rows);
}

void BenchmarkShape(const HistoryShape& shape, int64_t messages)
{
    std::printf("\nEvery chat read, %lld messages in chats of %d among %d contacts (store: fastest of %d runs):\n",
                static_cast<long long>(messages), shape.chatMessages, shape.contacts, kStoreRuns);
    std::fflush(stdout);
    LayoutFigures figures[std::size(kHistoryLayouts)];
    for (size_t i = 0; i < std::size(kHistoryLayouts); ++i) {
        Stopwatch build;
        figures[i].path = CachedHistory(shape, kHistoryLayouts[i], messages);
        if (figures[i].path.empty()) {
            std::printf("  %s could not be built\n", LayoutName(kHistoryLayouts[i]));
            return;
        }
        if (build.Seconds() > 1)
            std::printf("  (%s built in %.1f s)\n", LayoutName(kHistoryLayouts[i]), build.Seconds());
    }
    // The layouts take turns, so that a busy moment of the machine does not
    // fall on one of them only.
    for (int run = 0; run < kStoreRuns; ++run)
        for (LayoutFigures& layout : figures) {
            for (bool mapped : { true, false }) {
                ReadThrough(layout.path);
                const ReadFigures store = ReadThroughStore(layout.path, shape, mapped);
                ReadFigures& fastest = mapped ? layout.store : layout.unmapped;
                if (run == 0 || store.seconds < fastest.seconds)
                    fastest = store;
            }
        }
    for (LayoutFigures& layout : figures) {
        ReadThrough(layout.path);
        layout.direct = ReadEveryChatDirectly(layout.path);
    }
    for (size_t i = 0; i < std::size(kHistoryLayouts); ++i)
        PrintLayout(kHistoryLayouts[i], figures[i], figures[0]);
    std::fflush(stdout);
}

}  // namespace

void BenchmarkLayoutReading()
{
    for (const HistoryShape& shape : kHistoryShapes)
        for (int64_t messages : kHistorySizes)
            BenchmarkShape(shape, messages);
}
