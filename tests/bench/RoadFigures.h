// What a road to a large history is measured by, whether the window is opened
// in this process or in the program's own: the frame shown with its first
// page, the whole load, and the memory of the process after it.
#pragma once

#include <windows.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>

// Committed memory of a process by kind; the counters of GetProcessMemoryInfo
// leave the private bytes out under Wine.
struct Memory {
    size_t privateBytes = 0;
    size_t mappedBytes = 0;  // views of mapped files
};

Memory ProcessMemory(HANDLE process);

// A road that did not finish takes forever, so it is never the fastest one.
struct Road {
    double firstPage = 0;
    double seconds = std::numeric_limits<double>::infinity();
    Memory memoryBefore;  // of the process before the window was asked for
    Memory memory;
};

// From the start watch has timed: the frame shown and painted, then its status
// bar counting every row with the progress bar gone, and the memory of the
// process showing it. The waiting thread runs its own messages meanwhile.
// memoryBefore is the caller's.
Road FollowTheLoad(const std::function<HWND()>& findFrame, size_t rows, const Stopwatch& watch, HANDLE process);

// The machines these run on are shared: a figure is timed a few times, and
// the fastest counts, beside the slowest. The first run's figure is kept
// too: no earlier run of the same work has left its heap to it.
template <typename Figure>
struct Runs {
    Figure first;
    Figure fastest;
    double slowest = 0;
};

template <typename Figure, typename Run>
Runs<Figure> Repeat(int count, Run run)
{
    Runs<Figure> runs;
    for (int i = 0; i < count; ++i) {
        const Figure figure = run();
        if (i == 0)
            runs.first = runs.fastest = figure;
        else if (figure.seconds < runs.fastest.seconds)
            runs.fastest = figure;
        runs.slowest = std::max(runs.slowest, figure.seconds);
    }
    return runs;
}
