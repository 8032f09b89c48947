#include "Screenshot.h"

#include <objbase.h>
#include <gdiplus.h>

#include "TestFiles.h"

namespace {

// The PNG encoder of GDI+, {557CF406-1A04-11D3-9A73-0000F81EF32E}.
const CLSID kPngEncoder = { 0x557CF406, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };

// Ties GDI+ to a scope: shutdown runs only if startup succeeded, and images must be disposed
// before the session ends.
class GdiplusSession {
public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        mOk = Gdiplus::GdiplusStartup(&mToken, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        if (mOk) Gdiplus::GdiplusShutdown(mToken);
    }
    // A copy would shut down the same token a second time.
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool ok() const { return mOk; }

private:
    ULONG_PTR mToken = 0;
    bool mOk = false;
};

bool SaveBitmapAsPng(HBITMAP bitmap, const std::wstring& path) {
    GdiplusSession session;
    if (!session.ok()) return false;
    Gdiplus::GpBitmap* image = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Gdiplus::Ok) return false;
    const bool saved = Gdiplus::DllExports::GdipSaveImageToFile(image, path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
    // Disposed by hand here because the session's destructor runs on return, and the image must
    // not outlive it.
    Gdiplus::DllExports::GdipDisposeImage(image);
    return saved;
}

}  // namespace

bool SaveWindowScreenshot(HWND hWnd, const std::wstring& path) {
    // A wait, even of no time, hands what was painted to the display, which
    // the capture reads from.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    RECT area;
    if (!GetWindowRect(hWnd, &area)) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT) != FALSE;
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    const bool saved = copied && SaveBitmapAsPng(bitmap, path);
    DeleteObject(bitmap);
    return saved;
}

std::wstring ScreenshotPath(const std::wstring& name) {
    const std::wstring folder = ProgramFolder() + L"screenshots\\";
    // When the folder already exists the call merely fails, so its result is ignored.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + name + L".png";
}

void KeepWindowScreenshot(HWND window, const std::wstring& name) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveWindowScreenshot(window, ScreenshotPath(name));
}
