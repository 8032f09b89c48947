// Diagnostics of the core library. The trace and print functions write to
// standard output only while logging is switched on; LogElapsedTime always
// writes. Formats are the caller's own literals: a text from outside is
// always an argument.
#pragma once

#include <cstdint>
#include <exception>

bool IsLoggingOn();
void SetLoggingOn(bool on);

// The local time, a blank, the text and a line end; standard output is
// flushed afterwards whether logging is on or not.
void Trace(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
void LogPrintf(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
void LogWPrintf(const wchar_t* format, ...);
// The text of a caught exception; "Error" when it carries none.
const char* ExceptionText(const std::exception& error);
// Writes ExceptionText of the exception.
void LogException(const std::exception& error);
// "Error in <place>", the thread's last error code and the system's text for it.
void LogLastError(const char* place);

// Filled by the caller (frequency and start) from the performance counter.
struct Stopwatch {
    int64_t frequency = 0;
    int64_t start = 0;
    int64_t current = 0;
    int64_t elapsedMilliseconds = 0;
};
Stopwatch StartStopwatch();
// Writes the label and the milliseconds since the start, then restarts.
void LogElapsedTime(Stopwatch& stopwatch, const wchar_t* label);

// The trace line of a method: TRACE_METHOD("ConvologCore::Init"). A line that
// log readers know by a fixed number gives it with TRACE_METHOD_AT.
#define TRACE_METHOD_AT(name, line) Trace("Function: %s Line: %d", name, line)
#define TRACE_METHOD(name) TRACE_METHOD_AT(name, __LINE__)
