/*
 * Shows a picture in a window run by its own thread, so it keeps repainting while the calling
 * thread is busy with the upgrade. UpgradeSplash starts GDI+, loads the picture and calls Show;
 * SplashThread creates the window, signals readyEvent and pumps messages until Hide posts WM_QUIT.
 * Both threads work on the same SplashWnd record, without a lock, so the record has to outlive the
 * thread.
 */
#include "SplashWnd.h"

#include <process.h>

namespace {

const wchar_t kClassName[] = L"SplashWnd";

// This library's module: the class and the window belong to it, not to the program.
HINSTANCE StoreModule()
{
    HMODULE module = nullptr;
    // The address of WindowProc identifies the module; the reference count stays unchanged, so
    // there is no handle to free.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&SplashWnd::WindowProc), &module);
    return module;
}

bool RegisterSplashClass()
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SplashWnd::WindowProc;
    windowClass.hInstance = StoreModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_APPSTARTING);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    // A class left registered under this name is accepted, not treated as a failure.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The picture's place: centred on the full area of the monitor nearest the cursor.
POINT SplashPosition(int width, int height)
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    RECT area = {};
    if (GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info))
        area = info.rcMonitor;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // The edges are added, not just the size, so monitors away from the origin work: for one
    // spanning 1920 to 3840 and a picture 400 wide, x is (1920 + 3840 - 400) / 2 = 2680.
    return POINT{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
}

}  // namespace

void SplashWnd::Show(SplashWnd& record)
{
    if (record.thread) {
        PostThreadMessageW(record.threadId, WM_ACTIVATE, 2, 0);
        return;
    }
    record.readyEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    unsigned threadId = 0;
    // The thread gets the record itself, not a copy, and picture, title and owner have to be set
    // before this call.
    record.thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, SplashThread, &record, 0, &threadId));
    record.threadId = threadId;
    if (record.thread && WaitForSingleObject(record.readyEvent, 5000) == WAIT_TIMEOUT)
        OutputDebugStringW(L"Error starting SplashThread\n");
}

void SplashWnd::Hide(SplashWnd& record)
{
    if (record.thread) {
        // Ends the GetMessageW loop in SplashThread, which then destroys its window itself; only
        // the thread that created a window may destroy it.
        PostThreadMessageW(record.threadId, WM_QUIT, 0, 0);
        if (WaitForSingleObject(record.thread, 9000) == WAIT_TIMEOUT)
            TerminateThread(record.thread, 2222);
        CloseHandle(record.thread);
        CloseHandle(record.readyEvent);
    }
    // Clearing the handles lets a later Show start a new thread and makes a second Hide do
    // nothing.
    record.thread = nullptr;
    record.threadId = 0;
    record.readyEvent = nullptr;
    // Deleted only after the thread has ended, because WindowProc draws from this picture.
    delete record.picture;
    record.picture = nullptr;
    record.title.clear();
}

unsigned __stdcall SplashThread(void* data)
{
    auto& record = *static_cast<SplashWnd*>(data);
    if (!record.picture)
        return 0;
    if (!RegisterSplashClass()) {
        OutputDebugStringW(L"Unable to register class SplashWnd\n");
        return 0;
    }
    const int width = static_cast<int>(record.picture->GetWidth());
    const int height = static_cast<int>(record.picture->GetHeight());
    const POINT at = SplashPosition(width, height);
    // Without a title the window is a tool window, which keeps it off the taskbar.
    HWND window = CreateWindowExW(record.title.empty() ? WS_EX_TOOLWINDOW : 0, kClassName, record.title.c_str(),
                                  WS_POPUP | WS_CLIPCHILDREN, at.x, at.y, width, height, record.owner, nullptr,
                                  StoreModule(), nullptr);
    if (window) {
        record.window = window;
        // Set before the window is shown, so that the first WM_PAINT finds the record. Messages
        // sent during creation still see null and go to DefWindowProcW.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&record));
        // Shows the window without taking the focus from the user's current one.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        MSG message;
        // Peeking makes the system create this thread's message queue. It has to exist before the
        // event is set, or a WM_QUIT posted right afterwards would be lost.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(record.readyEvent);
        BOOL got;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
            if (got == -1)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Has to precede UnregisterClassW, which fails while a window of the class exists.
        DestroyWindow(window);
    } else {
        OutputDebugStringW(L"Unable to create SplashWnd\n");
    }
    // The class goes with the splash: the library may be unloaded before the next one.
    UnregisterClassW(kClassName, StoreModule());
    return 0;
}

LRESULT CALLBACK SplashWnd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* record = reinterpret_cast<SplashWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_PAINT || !record)
        return DefWindowProcW(window, message, wParam, lParam);
    if (record->picture) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        {
            // The inner scope destroys the Graphics object before EndPaint releases the device
            // context it draws on.
            Gdiplus::Graphics graphics(dc);
            graphics.DrawImage(record->picture, 0, 0, static_cast<INT>(record->picture->GetWidth()),
                               static_cast<INT>(record->picture->GetHeight()));
        }
        EndPaint(window, &paint);
    }
    // Without a picture BeginPaint is never called; unless the area is marked valid here, Windows
    // would keep sending WM_PAINT.
    ValidateRect(window, nullptr);
    return 0;
}

UpgradeSplash::UpgradeSplash(const std::wstring& folder, bool show)
{
    Gdiplus::GdiplusStartupInput input;
    // Without its background thread GDI+ requires the notification hook to be called after startup
    // and the unhook before shutdown, hence the calls below and in the destructor.
    input.SuppressBackgroundThread = TRUE;
    m_started = Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, &m_gdiplus) == Gdiplus::Ok;
    if (!m_started)
        return;
    m_gdiplus.NotificationHook(&m_hookToken);
    if (!show)
        return;
    m_loaded = Gdiplus::Image::FromFile((folder + L"splash.png").c_str());
    // The record gets a clone because Hide deletes its picture, while m_loaded is deleted
    // separately by the destructor.
    if (m_loaded)
        m_record.picture = m_loaded->Clone();
    SplashWnd::Show(m_record);
}

UpgradeSplash::~UpgradeSplash()
{
    // The thread has to stop and both images have to go before GdiplusShutdown, since GDI+ objects
    // must not be used or deleted after it. If GDI+ did not start, there is nothing to release
    // here.
    SplashWnd::Hide(m_record);
    delete m_loaded;
    if (!m_started)
        return;
    m_gdiplus.NotificationUnhook(m_hookToken);
    Gdiplus::GdiplusShutdown(m_gdiplusToken);
}
