#include "TestFiles.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <io.h>

namespace {

std::wstring TempPath()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    return base;
}

}  // namespace

TempFolder::TempFolder() : TempFolder(TempPath()) {}

TempFolder::TempFolder(const std::wstring& base)
{
    static LONG counter = 0;
    wchar_t name[64];
    swprintf(name, 64, L"convolog-%lu-%ld-%lu\\", GetCurrentProcessId(), InterlockedIncrement(&counter),
             GetTickCount());
    mPath = base + name;
    CreateDirectoryW(mPath.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    // SHFileOperation wants a double-terminated list without the trailing separator.
    std::wstring from = mPath.substr(0, mPath.size() - 1);
    // c_str() supplies the second terminator after this one.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Adding 1 keeps the separator; without any separator, npos + 1 wraps to 0 and gives an empty
    // folder.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::string ReadWholeFile(const std::wstring& path)
{
    std::string bytes;
    // A file that cannot be opened reads as empty.
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, count);
        fclose(file);
    }
    return bytes;
}

void WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    if (FILE* file = _wfopen(path.c_str(), L"wb")) {
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}

bool FileExists(const std::wstring& path)
{
    // True for folders too.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

StdoutToFile::StdoutToFile(const std::wstring& path, const wchar_t* mode)
{
    // Text buffered so far must reach the old target before the stream is reopened.
    std::fflush(stdout);
    mSaved = _dup(_fileno(stdout));
    mRedirected = _wfreopen(path.c_str(), mode, stdout) != nullptr;
}

StdoutToFile::~StdoutToFile()
{
    // Flushing first puts the remaining text in the file instead of the restored output.
    std::fflush(stdout);
    _dup2(mSaved, _fileno(stdout));
    _close(mSaved);
}
