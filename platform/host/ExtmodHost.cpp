// Stands in for the plugin host: loads an extension library, hands it a
// callback object, runs this thread's message loop (Skype's events arrive
// through it), calls Open and Finalize when told, and reports by its exit
// code whether the library behaved.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "HostCallback.h"
#include "HostOptions.h"
#include "plugin/SkypeExtmod.h"

namespace {

// The process exit codes; a script can tell from them which step failed.
enum ExitCode {
    kSuccess = 0,
    kBadCommandLine = 1,
    kNoLibrary = 2,
    kNoInterface = 3,
    kOpenFailed = 4,
    kFinalizeFailed = 5,
    kCallbackNotOnce = 6,
};

const UINT_PTR kOpenTimer = 1;
const UINT_PTR kFinalizeTimer = 2;

// Not copyable, because a second copy would call FreeLibrary twice for one LoadLibraryW.
class Library {
public:
    explicit Library(const std::wstring& path) : m_module(LoadLibraryW(path.c_str())) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    FARPROC Find(const char* name) const { return m_module ? GetProcAddress(m_module, name) : nullptr; }

private:
    HMODULE m_module;
};

std::vector<std::wstring> Arguments()
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    // Skips the program name and copies the strings, which must happen before LocalFree releases
    // the block they lie in.
    std::vector<std::wstring> arguments(argv + 1, argv + count);
    LocalFree(argv);
    return arguments;
}

// Thread timers: their WM_TIMER messages carry no window.
UINT_PTR StartTimer(long delayMs)
{
    // Without a window, Windows ignores the id passed and returns a new one; only that returned id
    // identifies the timer.
    return SetTimer(nullptr, 0, static_cast<UINT>(delayMs), nullptr);
}

int Run(ISkypeExtmod* extmod, const HostOptions& options)
{
    // 0 marks an Open that is not pending, either never asked for or already done.
    UINT_PTR openTimer = options.openAfterMs >= 0 ? StartTimer(options.openAfterMs) : 0;
    UINT_PTR finalizeTimer = StartTimer(options.finalizeAfterMs);
    MSG message;
    // Ends on WM_QUIT (0) and also on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && !message.hwnd && message.wParam == openTimer) {
            // Timers repeat, so this one is killed before the call to keep Open to a single run,
            // even if Open pumps messages itself.
            KillTimer(nullptr, openTimer);
            openTimer = 0;
            int arg = options.openArg;
            HRESULT result = extmod->Open(&arg);
            wprintf(L"Open(%d) -> 0x%08lX\n", options.openArg, static_cast<unsigned long>(result));
            if (FAILED(result))
                return kOpenFailed;
        } else if (message.message == WM_TIMER && !message.hwnd && message.wParam == finalizeTimer) {
            KillTimer(nullptr, finalizeTimer);
            // When finalizing comes first, the pending Open is dropped.
            if (openTimer)
                KillTimer(nullptr, openTimer);
            HRESULT result = extmod->Finalize();
            wprintf(L"Finalize -> 0x%08lX\n", static_cast<unsigned long>(result));
            return FAILED(result) ? kFinalizeFailed : kSuccess;
        } else {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Reached when the loop ends without the finalize timer; main still checks the callback.
    return kSuccess;
}

}  // namespace

int main()
{
    HostOptions options;
    std::wstring error;
    if (!HostOptions::Parse(Arguments(), options, error)) {
        fwprintf(stderr, L"ExtmodHost: %ls\n", error.c_str());
        return kBadCommandLine;
    }
    // Declared before callback, so it is destroyed after it and the library stays loaded until
    // main returns.
    Library library(options.library);
    auto init = reinterpret_cast<DllInitSkypeExtmodFunction>(reinterpret_cast<void*>(library.Find("DllInitSkypeExtmod")));
    // A library that failed to load also ends here, since Find then returns null.
    if (!init) {
        fwprintf(stderr, L"ExtmodHost: no DllInitSkypeExtmod in %ls\n", options.library.c_str());
        return kNoLibrary;
    }
    HostCallback callback;
    ISkypeExtmod* extmod = nullptr;
    init(options.text1.c_str(), &callback, &extmod, options.hasText2 ? options.text2.c_str() : nullptr);
    wprintf(L"DllInitSkypeExtmod -> %ls\n", extmod ? L"interface" : L"no interface");
    fflush(stdout);
    // init's outcome is judged only by whether it filled in the interface pointer.
    if (!extmod)
        return kNoInterface;
    int code = Run(extmod, options);
    fflush(stdout);
    if (code != kSuccess)
        return code;
    // A good run means exactly one callback, carrying the same text1 that was passed to init.
    if (callback.calls != 1 || callback.lastText != options.text1) {
        fwprintf(stderr, L"ExtmodHost: host callback called %d times, last with \"%ls\"\n", callback.calls,
                 callback.lastText.c_str());
        return kCallbackNotOnce;
    }
    return kSuccess;
}
