// Every chat of a large history read through GetHistoryByChatsId, on the same
// history laid out three ways in the file, beside direct SQLite with SQLite's
// stock settings reading the same chats into the same records. Each layout
// is compared with the contiguous one of the same shape and size.
#define CONVOLOG_STORE_DECLARE_EXPORTS
#include "ConvologStore.h"

#include "BenchSupport.h"
#include "DirectHistoryReader.h"
#include "HistoryLayouts.h"
#include "StoreLoads.h"
#include "TestFiles.h"

#include <sqlite3.h>

#include <vector>

namespace {

constexpr double kLayoutAim = 1.3;
const HistoryLayout kLayouts[] = {HistoryLayout::Contiguous, HistoryLayout::Live, HistoryLayout::Extreme};

struct ReadFigures {
    double seconds = 0;
    size_t rows = 0;
};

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

ReadFigures ReadThroughStore(const std::wstring& path, const HistoryShape& shape)
{
    const std::wstring folder = ProgramFolder();
    InitDB(&path, &folder, false);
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

ReadFigures ReadDirectly(const std::wstring& path)
{
    sqlite3* db = nullptr;
    sqlite3_open16(path.c_str(), &db);
    // SQLite's stock settings, whatever the library was built with.
    sqlite3_exec(db, "pragma mmap_size = 0;", nullptr, nullptr, nullptr);
    ReadFigures figures;
    {
        const int64_t chats = [db] {
            sqlite3_stmt* count = nullptr;
            sqlite3_prepare_v2(db, "select count(*) from chats;", -1, &count, nullptr);
            const int64_t value = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
            sqlite3_finalize(count);
            return value;
        }();
        Stopwatch watch;
        DirectHistoryReader reader(db);
        for (int64_t chat = 1; chat <= chats; ++chat)
            figures.rows += reader.Read(chat).size();
        figures.seconds = watch.Seconds();
    }
    sqlite3_close(db);
    return figures;
}

void PrintLayout(HistoryLayout layout, const ReadFigures& store, const ReadFigures& storeContiguous,
                 const ReadFigures& direct, const ReadFigures& directContiguous)
{
    const double storeRatio = store.seconds / storeContiguous.seconds;
    std::printf("  %-11s store %8.3f s  %5.2fx of contiguous (aim %.1fx: %s)   direct SQLite, stock %8.3f s  %5.2fx"
                "   store/direct %.2f   rows %zu/%zu\n",
                LayoutName(layout), store.seconds, storeRatio, kLayoutAim, storeRatio <= kLayoutAim ? "met" : "MISSED",
                direct.seconds, direct.seconds / directContiguous.seconds, store.seconds / direct.seconds, store.rows,
                direct.rows);
    std::fflush(stdout);
}

void BenchmarkShape(const HistoryShape& shape, int64_t messages)
{
    std::printf("\nEvery chat read, %lld messages in chats of %d among %d contacts:\n",
                static_cast<long long>(messages), shape.chatMessages, shape.contacts);
    std::fflush(stdout);
    ReadFigures storeContiguous, directContiguous;
    for (HistoryLayout layout : kLayouts) {
        Stopwatch build;
        const std::wstring path = CachedHistory(shape, layout, messages);
        if (path.empty()) {
            std::printf("  %-11s could not be built\n", LayoutName(layout));
            continue;
        }
        if (build.Seconds() > 1)
            std::printf("  (%s built in %.1f s)\n", LayoutName(layout), build.Seconds());
        ReadThrough(path);
        const ReadFigures direct = ReadDirectly(path);
        const ReadFigures store = ReadThroughStore(path, shape);
        if (layout == HistoryLayout::Contiguous) {
            storeContiguous = store;
            directContiguous = direct;
        }
        PrintLayout(layout, store, storeContiguous, direct, directContiguous);
    }
}

}  // namespace

void BenchmarkLayoutReading()
{
    for (const HistoryShape& shape : {kManySmallChats, kFewLargeChats})
        for (int64_t messages : {1000000, 2000000})
            BenchmarkShape(shape, messages);
}
