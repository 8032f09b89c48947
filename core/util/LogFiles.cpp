#include "LogFiles.h"

#include "Logging.h"

#include <cstdio>
#include <io.h>

namespace {

// Keeps a duplicate of the stream's current target and reopens the stream onto path.
int Redirect(FILE* stream, const std::wstring& path)
{
    fflush(stream);
    int saved = _fileno(stream) >= 0 ? _dup(_fileno(stream)) : -1;
    _wfreopen(path.c_str(), L"w", stream);
    return saved;
}

// Points the stream back at its earlier target, or at nowhere when it had none;
// either way the log file is closed.
void Restore(FILE* stream, int saved)
{
    fflush(stream);
    if (saved >= 0 && _fileno(stream) >= 0 && _dup2(saved, _fileno(stream)) == 0) {
        _close(saved);
        clearerr(stream);
        return;
    }
    if (saved >= 0)
        _close(saved);
    _wfreopen(L"NUL", L"w", stream);
}

}  // namespace

void LogFiles::Open(const std::wstring& folder)
{
    Close();
    SetLoggingOn(true);
    mSavedOutput = Redirect(stdout, folder + L"plugin.log");
    mSavedError = Redirect(stderr, folder + L"plugin_stderr.log");
    mOpen = true;
}

void LogFiles::Close()
{
    if (!mOpen)
        return;
    Restore(stdout, mSavedOutput);
    Restore(stderr, mSavedError);
    mSavedOutput = mSavedError = -1;
    mOpen = false;
}
