/*
 * Replaces a window's procedure so that its frame is drawn with the system's "edit" theme and its
 * Escape key and delete command reach the grid. AttachThemedBorder registers a record and swaps
 * the procedure; ThemedBorderWndProc finds the record again by window handle. WM_NCCALCSIZE stores
 * the border widths that WM_NCPAINT later paints, and WM_DESTROY frees the record, along with the
 * theme library when it was the last one. The records, function table and owner are shared without
 * a lock, so all of this has to stay on one thread.
 */
#include "grid/ThemedBorder.h"

#include "GridResources.h"

#include "util/Clipboard.h"
#include "util/ContextMenu.h"
#include "util/Logging.h"

#include <atlgdi.h>
#include <richedit.h>

#include <exception>
#include <map>
#include <memory>
#include <string>

namespace {

using OpenThemeDataFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HANDLE);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
using GetThemeBackgroundContentRectFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, RECT*);
using IsThemeActiveFn = BOOL(WINAPI*)();
using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
using IsThemeBackgroundPartiallyTransparentFn = BOOL(WINAPI*)(HANDLE, int, int);

constexpr int EditTextPart = 1;  // EP_EDITTEXT
constexpr int NormalState = 1;
constexpr int DisabledState = 4;
constexpr int ReadOnlyState = 6;

struct ThemeLibrary {
    HMODULE module = nullptr;
    OpenThemeDataFn open = nullptr;
    CloseThemeDataFn close = nullptr;
    DrawThemeBackgroundFn drawBackground = nullptr;
    GetThemeBackgroundContentRectFn contentRect = nullptr;
    IsThemeActiveFn isActive = nullptr;
    DrawThemeParentBackgroundFn drawParent = nullptr;
    IsThemeBackgroundPartiallyTransparentFn partlyTransparent = nullptr;
};

struct ThemedBorderSubclass {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    bool themed = false;
    RECT border{};  // left, top, right and bottom widths
};

HWND gOverlayOwner = nullptr;
std::map<HWND, std::unique_ptr<ThemedBorderSubclass>> gSubclasses;
ThemeLibrary gTheme;

template <typename Fn>
bool Bind(Fn& fn, const char* name)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(gTheme.module, name)));
    return fn != nullptr;
}

// partlyTransparent is bound last and cleared again if any binding failed, so a non-null value
// means that the whole table is usable.
bool LoadThemeFunctions()
{
    if (gTheme.partlyTransparent != nullptr)
        return true;
    if (gTheme.module == nullptr)
        gTheme.module = LoadLibraryW(L"UxTheme.dll");
    if (gTheme.module == nullptr)
        return false;
    bool all = Bind(gTheme.open, "OpenThemeData");
    // Bind stands before && so that it runs even after an earlier failure.
    all = Bind(gTheme.close, "CloseThemeData") && all;
    all = Bind(gTheme.drawBackground, "DrawThemeBackground") && all;
    all = Bind(gTheme.contentRect, "GetThemeBackgroundContentRect") && all;
    all = Bind(gTheme.isActive, "IsThemeActive") && all;
    all = Bind(gTheme.drawParent, "DrawThemeParentBackground") && all;
    all = Bind(gTheme.partlyTransparent, "IsThemeBackgroundPartiallyTransparent") && all;
    if (!all)
        gTheme.partlyTransparent = nullptr;
    return all;
}

// The window's "edit" theme, open until the scope ends.
class OpenEditTheme {
public:
    explicit OpenEditTheme(HWND window) : mTheme(gTheme.open(window, L"edit")) {}
    ~OpenEditTheme()
    {
        if (mTheme != nullptr)
            gTheme.close(mTheme);
    }
    // A copy would close the same theme handle twice.
    OpenEditTheme(const OpenEditTheme&) = delete;
    OpenEditTheme& operator=(const OpenEditTheme&) = delete;

    operator HANDLE() const { return mTheme; }

private:
    HANDLE mTheme;
};

// Frees the record.
void DetachThemedBorder(HWND window)
{
    // Destroys the record, so no reference to it may be used afterwards. Resetting the table with
    // the library lets a later attach load it afresh.
    gSubclasses.erase(window);
    if (gSubclasses.empty() && gTheme.module != nullptr) {
        FreeLibrary(gTheme.module);
        gTheme = ThemeLibrary();
    }
}

void RedrawFrame(HWND window)
{
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE even though the size stays the same, so
    // the border widths are worked out again before the repaint.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

void UpdateBorderStyle(ThemedBorderSubclass& record)
{
    bool was = record.themed;
    record.themed = false;
    LONG_PTR style = GetWindowLongPtrW(record.window, GWL_STYLE);
    LONG_PTR exStyle = GetWindowLongPtrW(record.window, GWL_EXSTYLE);
    bool bordered = (style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE);
    // Theming strips the border styles, so on later calls only the earlier themed state tells that
    // the window had a border. A window that never had either style stays unthemed.
    if ((was || bordered) && gTheme.isActive()) {
        record.themed = true;
        SetWindowLongPtrW(record.window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_BORDER));
        SetWindowLongPtrW(record.window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    }
    RedrawFrame(record.window);
}

// Both report false, and the default frame stands, when anything fails.
template <typename Step>
bool Guarded(Step step)
{
    // Exceptions have to stop here, since they must not unwind through a window procedure into the
    // system code that called it.
    try {
        return step();
    } catch (const std::exception& failure) {
        LogPrintf("%s", failure.what());
    } catch (...) {
    }
    return false;
}

// Shrinks the proposed rectangle to the theme's content area less one more pixel per side. If a
// 100 by 50 rectangle at (0, 0) has the content (1, 1, 99, 49), it becomes (2, 2, 98, 48), and
// each border width is 2.
bool ThemedCalcSize(ThemedBorderSubclass& record, RECT& proposed)
{
    if (!record.themed)
        return false;
    OpenEditTheme theme(record.window);
    if (theme == nullptr)
        return false;
    WTL::CClientDC dc(GetParent(record.window));
    RECT content{};
    bool adjusted = SUCCEEDED(gTheme.contentRect(theme, dc, EditTextPart, NormalState, &proposed, &content));
    if (adjusted) {
        InflateRect(&content, -1, -1);
        record.border = RECT{content.left - proposed.left, content.top - proposed.top, proposed.right - content.right,
                             proposed.bottom - content.bottom};
        proposed = content;
    }
    return adjusted;
}

bool ThemedPaintBorder(ThemedBorderSubclass& record)
{
    if (!record.themed)
        return false;
    OpenEditTheme theme(record.window);
    if (theme == nullptr)
        return false;
    WTL::CWindowDC dc(record.window);
    RECT whole{};
    GetWindowRect(record.window, &whole);
    // A window device context has its origin at the window's top left corner, so the screen
    // rectangle is moved to (0, 0).
    OffsetRect(&whole, -whole.left, -whole.top);
    // Keeps the inside of the window out of the painting, using the widths from the last
    // ThemedCalcSize; only the border band is drawn.
    ExcludeClipRect(dc, record.border.left, record.border.top, whole.right - record.border.right,
                    whole.bottom - record.border.bottom);
    if (gTheme.partlyTransparent(theme, EditTextPart, NormalState))
        gTheme.drawParent(record.window, dc, &whole);
    int state = NormalState;
    if (!IsWindowEnabled(record.window))
        state = DisabledState;
    else if (SendMessageW(record.window, EM_GETOPTIONS, 0, 0) & ECO_READONLY)
        state = ReadOnlyState;
    gTheme.drawBackground(theme, dc, EditTextPart, state, &whole, nullptr);
    return true;
}

std::wstring SelectedText(HWND window)
{
    CHARRANGE range{};
    SendMessageW(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    if (range.cpMax <= range.cpMin)
        return std::wstring();
    // The selection may hold line breaks as two characters: room for twice as many.
    std::wstring text(2 * static_cast<size_t>(range.cpMax - range.cpMin) + 1, L'\0');
    // Ten selected characters give a buffer of 21, the last place being for the terminator. The
    // returned count leaves the terminator out, so the resize trims it too.
    LRESULT length = SendMessageW(window, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Reuses the key message's data as a mouse position. A first Escape press has repeat count 1 in
// the low word and scan code 1 in the high word, which reads as the point (1, 1).
void ForwardEscape(LPARAM keyData)
{
    // The press lands in the grid's header band, so no row is picked by it.
    SendMessageW(gOverlayOwner, WM_LBUTTONDOWN, 0, keyData);
    SendMessageW(gOverlayOwner, WM_LBUTTONUP, 0, keyData);
}

LRESULT CALLBACK ThemedBorderWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = gSubclasses.find(window);
    if (found == gSubclasses.end())
        return 0;
    ThemedBorderSubclass* record = found->second.get();
    WNDPROC previous = record->previous;
    switch (message) {
    case WM_DESTROY: {
        // Puts the old procedure back only if no one else has subclassed the window since;
        // otherwise their procedure would be cut off.
        if (IsWindow(window) &&
            reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == ThemedBorderWndProc)
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        // Comes after the old procedure has handled the message, because messages for a window
        // without a record are answered with 0 here.
        DetachThemedBorder(window);
        return result;
    }
    case WM_ENABLE:
        RedrawFrame(window);
        break;
    case WM_STYLECHANGED:
        UpdateBorderStyle(*record);
        break;
    case WM_NCCALCSIZE:
        // Only a nonzero wParam comes with NCCALCSIZE_PARAMS. The old procedure runs first, so the
        // themed border is taken from the client area it has already worked out.
        if (wParam != 0) {
            LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
            auto* sizes = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            bool adjusted = Guarded([&] { return ThemedCalcSize(*record, sizes->rgrc[0]); });
            return adjusted ? WVR_REDRAW : result;
        }
        break;
    case WM_NCPAINT: {
        LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        return Guarded([&] { return ThemedPaintBorder(*record); }) ? 0 : result;
    }
    case WM_KEYDOWN:
        // The key still goes on to the old procedure after the grid has had its click.
        if (wParam == VK_ESCAPE)
            ForwardEscape(lParam);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_GRID_COPY) {
            CopyTextToClipboard(window, SelectedText(window));
        } else if (LOWORD(wParam) == ID_GRID_DELETE) {
            // Escape goes first, so the grid gets its click before the delete command arrives.
            SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
            SendMessageW(gOverlayOwner, WM_COMMAND, wParam, lParam);
        } else {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        break;
    case WM_RBUTTONDOWN:
        ShowContextMenuAtCursor(IDR_OVERLAY_MENU, window);
        break;
    default:
        break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace

void SetOverlayOwner(HWND grid)
{
    gOverlayOwner = grid;
}

// Returns false if the window is already attached or the theme functions cannot be loaded. In the
// latter case the window keeps its own procedure, so the key and menu handling above does not
// apply to it.
bool AttachThemedBorder(HWND window)
{
    if (gSubclasses.count(window) || !LoadThemeFunctions())
        return false;
    auto owned = std::make_unique<ThemedBorderSubclass>();
    ThemedBorderSubclass* record = owned.get();
    record->window = window;
    // The record must be in the map before the procedure is swapped, since the new procedure looks
    // it up for each message.
    gSubclasses[window] = std::move(owned);
    record->previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ThemedBorderWndProc)));
    // Needs previous to be set: the frame update sends messages that already pass through the new
    // procedure.
    UpdateBorderStyle(*record);
    return true;
}
