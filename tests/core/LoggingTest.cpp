/*
 * Checks what ends up in the two log files that take over the standard streams while a LogFiles
 * pair is open. Each fixture test opens the pair in a folder of its own, logs something, closes
 * the pair and only then reads the files. Opening also turns on the process-wide logging switch,
 * which closing leaves as it is; tests for the silent case therefore turn it off after opening,
 * and the fixture does so at the end.
 */
#include <windows.h>

#include "util/LogFiles.h"
#include "util/Logging.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Logging to the files of a fresh folder; the switch is put back afterwards.
class LoggingFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        mLogs.Close();
        SetLoggingOn(false);
    }

    // The files are written in text mode: line ends are compared without their "\r".
    std::string Log() const { return WithoutCarriageReturns(ReadWholeFile(mFolder.file(L"plugin.log"))); }
    std::string ErrorLog() const
    {
        return WithoutCarriageReturns(ReadWholeFile(mFolder.file(L"plugin_stderr.log")));
    }
    static std::string WithoutCarriageReturns(std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    // Declared before mLogs and so destroyed after it: the folder outlives the pair that writes
    // into it.
    TempFolder mFolder;
    LogFiles mLogs;
};

}  // namespace

TEST_F(LoggingFixture, EverythingPrintedWhileOpenReachesTheLogs)
{
    mLogs.Open(mFolder.path());
    EXPECT_TRUE(IsLoggingOn());
    TRACE_METHOD("ConvologCore::Init");
    LogPrintf("Error in %s", "place");
    LogWPrintf(L"contact %ls", L"alice%s");
    printf("plain diagnostics\n");
    fprintf(stderr, "an error line\n");
    mLogs.Close();
    printf("after closing\n");
    // Pushes the last text out of the stream's buffer; otherwise its absence from the log would
    // prove nothing.
    fflush(stdout);

    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find(" Function: ConvologCore::Init Line: "));
    // Colons at positions 2 and 5 of the whole file fit a time such as 09:15:30, which must
    // therefore be the first thing written.
    EXPECT_EQ(':', log.at(2));
    EXPECT_EQ(':', log.at(5));
    EXPECT_NE(std::string::npos, log.find("Error in place\n"));
    // An outside text is printed as it is, never taken as a format.
    EXPECT_NE(std::string::npos, log.find("contact alice%s\n"));
    EXPECT_NE(std::string::npos, log.find("plain diagnostics\n"));
    EXPECT_EQ(std::string::npos, log.find("after closing"));
    EXPECT_EQ("an error line\n", ErrorLog());
    // Logging stays on for the process once it was switched on.
    EXPECT_TRUE(IsLoggingOn());
}

TEST_F(LoggingFixture, WithLoggingOffOnlyTheElapsedTimeAndPlainPrintsAppear)
{
    mLogs.Open(mFolder.path());
    SetLoggingOn(false);
    TRACE_METHOD("ConvologCore::Init");
    LogPrintf("printf %d", 1);
    LogWPrintf(L"wprintf %d", 2);
    SetLastError(ERROR_FILE_NOT_FOUND);
    LogLastError("SomePlace");
    Stopwatch stopwatch = StartStopwatch();
    LogElapsedTime(stopwatch, L"\r\n CHistoryWindow::FilterMessages - ");
    printf("plain\n");
    mLogs.Close();

    std::string log = Log();
    EXPECT_EQ(std::string::npos, log.find("Function:"));
    // "printf" is also part of "wprintf", so this one search covers both calls.
    EXPECT_EQ(std::string::npos, log.find("printf"));
    EXPECT_EQ(std::string::npos, log.find("SomePlace"));
    EXPECT_NE(std::string::npos, log.find("CHistoryWindow::FilterMessages - "));
    EXPECT_NE(std::string::npos, log.find("plain\n"));
}

TEST_F(LoggingFixture, LastErrorNamesThePlaceCodeAndText)
{
    mLogs.Open(mFolder.path());
    SetLastError(ERROR_FILE_NOT_FOUND);
    LogLastError("SetDBLibPath");
    mLogs.Close();

    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("Error in SetDBLibPath\nError code 2\n"));
    // The system's description depends on its language, so only its presence is checked: more than
    // two characters beyond the fixed part.
    EXPECT_GT(log.size(), std::string("Error in SetDBLibPath\nError code 2\n").size() + 2);
}

TEST_F(LoggingFixture, ReopeningEmptiesTheLogsAndClosingTwiceIsHarmless)
{
    mLogs.Open(mFolder.path());
    LogPrintf("first set-up");
    // Opens again without closing first. The exact comparison below shows that the first text is
    // gone.
    mLogs.Open(mFolder.path());
    LogPrintf("second set-up");
    mLogs.Close();
    mLogs.Close();
    EXPECT_EQ("second set-up\n", Log());

    // A pair that was never opened touches nothing.
    LogFiles untouched;
    untouched.Close();
    printf("still printing\n");
    EXPECT_EQ(0, ferror(stdout));
}

TEST(Stopwatch, MeasuresFromTheLastCall)
{
    Stopwatch stopwatch = StartStopwatch();
    Sleep(30);
    LogElapsedTime(stopwatch, L"first");
    // The limit lies below the 30 ms of sleep to allow for coarse timers. The second reading would
    // be at least as long as the first if logging did not restart the measurement.
    EXPECT_GE(stopwatch.elapsedMilliseconds, 20);
    LogElapsedTime(stopwatch, L"second");
    EXPECT_LT(stopwatch.elapsedMilliseconds, 20);
}

TEST_F(LoggingFixture, AnExceptionWithoutTextIsLoggedAsError)
{
    mLogs.Open(mFolder.path());
    LogException(std::runtime_error("disk full"));
    // An empty message would leave a blank line, so the word "Error" takes its place.
    LogException(std::runtime_error(""));
    mLogs.Close();
    EXPECT_EQ("disk full\nError\n", Log());
}
