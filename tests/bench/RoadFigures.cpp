/*
 * Follows a history window from the request to the end of its load and measures the memory of its
 * process. FollowTheLoad waits for the frame, then for an answer from its thread, then for the
 * final count in the status bar, and reads the memory last. It needs only window messages and a
 * process handle, so the window may belong to another process.
 */
#include "RoadFigures.h"

#include <commctrl.h>

#include "WindowWaits.h"

#include <iterator>

#include <string>

namespace {

constexpr DWORD kRoadLimitMs = 15 * 60 * 1000;

// WM_GETTEXT gives the first part's text and, unlike SB_GETTEXT, reaches
// another process's status bar too.
std::wstring StatusText(HWND statusBar)
{
    wchar_t text[64] = L"";
    DWORD_PTR result = 0;
    SendMessageTimeoutW(statusBar, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000,
                        &result);
    return text;
}

}  // namespace

Memory ProcessMemory(HANDLE process)
{
    Memory memory;
    MEMORY_BASIC_INFORMATION region{};
    // Steps from region to region until the query fails past the last one. Committed image pages
    // go into neither sum.
    for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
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

Road FollowTheLoad(const std::function<HWND()>& findFrame, size_t rows, const Stopwatch& watch, HANDLE process)
{
    Road road;
    HWND frame = nullptr;
    // Without a frame the road keeps its infinite time.
    if (!WaitPumping([&] { return (frame = findFrame()) && IsWindowVisible(frame); }, kRoadLimitMs))
        return road;
    // Answered once the window's thread runs its loop, after the first paint.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, kRoadLimitMs, &result);
    road.firstPage = watch.Seconds();

    HWND statusBar = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
    HWND progressBar = FindWindowExW(statusBar, nullptr, PROGRESS_CLASSW, nullptr);
    const std::wstring everyRow = std::to_wstring(rows) + L" items in history";
    // For 5000 rows the text must be exactly "5000 items in history". On a timeout seconds stays
    // infinite, yet the memory is still read.
    if (WaitPumping([&] { return !IsWindowVisible(progressBar) && StatusText(statusBar) == everyRow; }, kRoadLimitMs))
        road.seconds = watch.Seconds();
    road.memory = ProcessMemory(process);
    return road;
}
