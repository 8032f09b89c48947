/*
 * Writes diagnostics to standard output behind one process-wide switch, and measures intervals
 * with the performance counter. The print functions test the switch themselves, so callers need
 * not, and end each entry with a line break. LogLastError builds on them and on a short-lived
 * holder for the system's message. A stopwatch keeps its state with the caller and passes from
 * StartStopwatch to LogElapsedTime.
 */
#include "Logging.h"

#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {

// Atomic, so one thread can switch logging while others test it.
std::atomic<bool> g_loggingOn{false};

int64_t PerformanceCounter()
{
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

int64_t PerformanceFrequency()
{
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

// The system's message text for an error code, freed with the object.
class SystemMessage {
public:
    explicit SystemMessage(DWORD code)
    {
        // With ALLOCATE_BUFFER the function stores a pointer to memory it allocates itself, hence
        // the cast of mText's address. IGNORE_INSERTS leaves placeholders such as %1 as they are,
        // since no arguments are given.
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       reinterpret_cast<wchar_t*>(&mText), 0, nullptr);
    }
    ~SystemMessage() { LocalFree(mText); }
    SystemMessage(const SystemMessage&) = delete;
    SystemMessage& operator=(const SystemMessage&) = delete;

    const wchar_t* text() const { return mText ? mText : L""; }

private:
    wchar_t* mText = nullptr;
};

}  // namespace

bool IsLoggingOn() { return g_loggingOn; }
void SetLoggingOn(bool on) { g_loggingOn = on; }

void Trace(const char* format, ...)
{
    if (g_loggingOn) {
        char clock[16];
        time_t now = time(nullptr);
        strftime(clock, sizeof clock, "%H:%M:%S", localtime(&now));
        printf("%s ", clock);
        va_list args;
        va_start(args, format);
        vprintf(format, args);
        va_end(args);
        printf("\n");
    }
    fflush(stdout);
}

void LogPrintf(const char* format, ...)
{
    if (!g_loggingOn)
        return;
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    printf("\n");
}

void LogWPrintf(const wchar_t* format, ...)
{
    if (!g_loggingOn)
        return;
    va_list args;
    va_start(args, format);
    vwprintf(format, args);
    va_end(args);
    wprintf(L"\n");
}

const char* ExceptionText(const std::exception& error)
{
    const char* text = error.what();
    return text && text[0] ? text : "Error";
}

void LogException(const std::exception& error)
{
    // Passed as an argument, so a percent sign in the text is printed as it stands.
    LogPrintf("%s", ExceptionText(error));
}

void LogLastError(const char* place)
{
    if (!g_loggingOn)
        return;
    // Read before anything is printed, since later calls may replace the thread's error code.
    DWORD code = GetLastError();
    SystemMessage message(code);
    LogPrintf("Error in %s", place);
    LogWPrintf(L"Error code %ld", static_cast<long>(code));
    wprintf(L"%ls\n", message.text());
}

Stopwatch StartStopwatch()
{
    Stopwatch stopwatch;
    stopwatch.frequency = PerformanceFrequency();
    stopwatch.start = PerformanceCounter();
    return stopwatch;
}

void LogElapsedTime(Stopwatch& stopwatch, const wchar_t* label)
{
    stopwatch.current = PerformanceCounter();
    // Multiplying first keeps the milliseconds: 25,000,000 ticks at 10,000,000 per second give
    // 2500, not 2000.
    stopwatch.elapsedMilliseconds = (stopwatch.current - stopwatch.start) * 1000 / stopwatch.frequency;
    wprintf(L"%ls %lld\n", label, static_cast<long long>(stopwatch.elapsedMilliseconds));
    stopwatch.frequency = PerformanceFrequency();
    stopwatch.start = PerformanceCounter();
}
