// The two log files: standard output goes to "plugin.log" and standard error
// to "plugin_stderr.log" while logging is on. The streams themselves are the
// process's and are never closed: closing flushes them and points them back
// where they went before, so anything printed later still has a place to go.
#pragma once

#include <string>

class LogFiles {
public:
    LogFiles() = default;
    ~LogFiles() { Close(); }
    LogFiles(const LogFiles&) = delete;
    LogFiles& operator=(const LogFiles&) = delete;

    // Switches logging on and reopens both streams onto the files in folder
    // (ending in "\"), emptying them. An open pair is closed first.
    void Open(const std::wstring& folder);
    // Only undoes what Open did; does nothing when this object redirected nothing.
    void Close();
    bool IsOpen() const { return mOpen; }

private:
    bool mOpen = false;
    int mSavedOutput = -1;
    int mSavedError = -1;
};
