// Timing and reporting for the benchmarks.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&mStart); }
    double Seconds() const
    {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return double(now.QuadPart - mStart.QuadPart) / double(frequency.QuadPart);
    }

private:
    LARGE_INTEGER mStart;
};

// Prints "label: measured s against reference s (ratio x)".
inline void PrintComparison(const char* label, double measured, const char* referenceLabel, double reference)
{
    std::printf("%-40s %8.3f s   %-32s %8.3f s   ratio %.2f\n", label, measured, referenceLabel, reference,
                reference > 0 ? measured / reference : 0.0);
    std::fflush(stdout);
}

// "label: small s -> large s (ratio)", a cost on the 1,000,000-message history
// against the same cost on the 2,000,000-message one.
inline void PrintGrowth(const char* label, double small, double large)
{
    std::printf("%-40s %8.4f s -> %8.4f s   2M/1M %.2f\n", label, small, large, small > 0 ? large / small : 0.0);
}

// Runs every message waiting in this thread's queue.
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A plain visible top-level window of its own class, for the controls a
// benchmark puts in it.
inline HWND CreateBenchHost(const wchar_t* className, const wchar_t* title, int width, int height)
{
    WNDCLASSW hostClass{};
    hostClass.lpfnWndProc = DefWindowProcW;
    hostClass.hInstance = GetModuleHandleW(nullptr);
    hostClass.lpszClassName = className;
    RegisterClassW(&hostClass);
    return CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, width, height,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}
