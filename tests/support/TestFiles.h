// Real files for tests: a fresh folder per test, the folder of the running
// program (where sqlite3.dll and the libraries are), and whole-file reads.
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    // A new folder under base, which ends with a separator: on a drive of a given kind.
    explicit TempFolder(const std::wstring& base);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with a backslash.
    const std::wstring& path() const { return mPath; }
    std::wstring file(const std::wstring& name) const { return mPath + name; }

private:
    std::wstring mPath;
};

// This process's standard output written into a file for its lifetime, then
// restored, also when an assertion leaves the test half-way.
class StdoutToFile {
public:
    StdoutToFile(const std::wstring& path, const wchar_t* mode);
    ~StdoutToFile();
    StdoutToFile(const StdoutToFile&) = delete;
    StdoutToFile& operator=(const StdoutToFile&) = delete;

    bool redirected() const { return mRedirected; }

private:
    int mSaved;
    bool mRedirected;
};

// The running program's folder, ending with a backslash.
std::wstring ProgramFolder();

std::string ReadWholeFile(const std::wstring& path);
void WriteWholeFile(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);
