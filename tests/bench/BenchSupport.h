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
