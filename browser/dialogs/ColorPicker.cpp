#include "dialogs/ColorPicker.h"

#include <ScopedGdi.h>
#include <atldlgs.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"ColorPicker";

POINT PointOf(LPARAM lParam)
{
    // The coordinates are signed: under capture the mouse can be left of or above the popup, where
    // 0xFFF6 must read as -10 and not as 65526.
    return { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
}

// The popup's class lives only while the popup is open.
class PickerClass {
public:
    PickerClass()
    {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC | CS_SAVEBITS;
        // ATL's start procedure ties the new window to its C++ object at the first message and
        // then puts the object's own procedure in its place.
        wc.lpfnWndProc = ATL::Detail::StartWindowProc;
        wc.hInstance = ATL::_AtlBaseModule.GetModuleInstance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour given as a class brush is passed as its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
        wc.lpszClassName = kClassName;
        mAtom = RegisterClassExW(&wc);
    }
    // A class can be unregistered once no window of it is left, so Pick destroys the popup before
    // this object goes out of scope.
    ~PickerClass()
    {
        if (mAtom != 0)
            UnregisterClassW(kClassName, ATL::_AtlBaseModule.GetModuleInstance());
    }
    PickerClass(const PickerClass&) = delete;
    PickerClass& operator=(const PickerClass&) = delete;
    ATOM atom() const { return mAtom; }

private:
    ATOM mAtom;
};

// Mixes about four fifths of the menu colour with one fifth of the highlight, channel by channel:
// menu 240 and highlight 0 give 240 * 207 / 256 = 194.
COLORREF Blend(COLORREF menu, COLORREF highlight)
{
    auto channel = [](BYTE a, BYTE b) { return static_cast<BYTE>((a * 207 + b * 48) / 256); };
    return RGB(channel(GetRValue(menu), GetRValue(highlight)), channel(GetGValue(menu), GetGValue(highlight)),
               channel(GetBValue(menu), GetBValue(highlight)));
}

void Fill(WTL::CDCHandle dc, const RECT& rect, COLORREF color)
{
    dc.FillSolidRect(&rect, color);
}

HPALETTE CreatePickerPalette()
{
    // LOGPALETTE ends in an array of one entry, so the real entries need room allocated behind it.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + ColorPickerModel::kCount * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = ColorPickerModel::kCount;
    for (int i = 0; i < ColorPickerModel::kCount; ++i) {
        const COLORREF color = ColorPickerModel::Color(i).color;
        palette->palPalEntry[i] = { GetRValue(color), GetGValue(color), GetBValue(color), 0 };
    }
    return CreatePalette(palette);
}

}  // namespace

ColorPicker::ColorPicker(const std::wstring& defaultText, const std::wstring& customText)
    : mDefaultText(defaultText), mCustomText(customText), mModel(!defaultText.empty(), !customText.empty())
{
}

// Pick destroys the popup before it returns; this catches a window that still exists when the
// object goes.
ColorPicker::~ColorPicker()
{
    if (IsWindow())
        DestroyWindow();
}

// On entry color is the current colour. It is overwritten just when the result is true, so a
// cancelled picker leaves the caller's value alone.
bool ColorPicker::Pick(HWND button, COLORREF& color)
{
    ReadSystemValues();
    mHot = kNoEntry;
    mChosen = kNoEntry;
    mPicked = color;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    mFont.CreateFontIndirect(&metrics.lfMessageFont);
    mPalette.Attach(CreatePickerPalette());

    PickerClass pickerClass;
    bool result = false;
    if (pickerClass.atom() != 0 && Open(button, pickerClass.atom())) {
        // Set before the popup is shown, so that its first painting already marks the current
        // colour.
        mChosen = mModel.ChosenIndexFor(color);
        // Shows the popup without activating it: the keyboard focus stays where it was, and
        // RunLoop takes the keys from the thread's queue.
        ShowWindow(SW_SHOWNA);
        result = RunLoop(color);
        ::DestroyWindow(mTooltip);
        mTooltip = nullptr;
        DestroyWindow();
    }
    if (result) {
        // The custom entry has no colour of its own. Its dialog opens after the popup is
        // destroyed, and cancelling it cancels the whole pick.
        if (mHot == kCustomEntry)
            result = RunColorDialog(button, color);
        else
            color = mPicked;
    }
    mFont.DeleteObject();
    mPalette.DeleteObject();
    return result;
}

// Read anew at each opening, so a changed system theme shows the next time.
void ColorPicker::ReadSystemValues()
{
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    mColors = { menu, highlight, GetSysColor(COLOR_MENUHILIGHT), Blend(menu, highlight),
                GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_MENUTEXT) };
    mEdge = { GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE) };
}

bool ColorPicker::Open(HWND button, ATOM windowClass)
{
    RECT buttonRect;
    ::GetWindowRect(button, &buttonRect);
    RECT at = { buttonRect.left, buttonRect.bottom, buttonRect.left + 100, buttonRect.bottom + 100 };
    if (!ATL::CWindowImplBaseT<>::Create(::GetParent(button), at, L"", WS_POPUP, 0, 0U, windowClass))
        return false;

    SIZE largest = {};
    {
        WTL::CClientDC dc(m_hWnd);
        WTL::ScopedSelectObject fontInDc(dc, mFont);
        for (const std::wstring* text : { &mDefaultText, &mCustomText }) {
            if (text->empty())
                continue;
            SIZE extent = {};
            dc.GetTextExtent(text->c_str(), static_cast<int>(text->size()), &extent);
            largest.cx = std::max(largest.cx, extent.cx);
            largest.cy = std::max(largest.cy, extent.cy);
        }
    }
    mModel.Layout(largest, mEdge);
    PlaceOnScreen(button);
    AddTooltips();
    return true;
}

// Sideways the popup slides back onto the monitor's work area: at left 1900 and 160 wide it ends
// at 2060, so with a right edge of 1920 it moves 140 to the left. At the bottom it jumps instead,
// to end at the button's top edge, so that it does not cover the button. The left edge is checked
// after the right one and wins when both cannot fit.
void ColorPicker::PlaceOnScreen(HWND button)
{
    RECT buttonRect;
    ::GetWindowRect(button, &buttonRect);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    RECT screen = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (GetMonitorInfoW(MonitorFromWindow(button, MONITOR_DEFAULTTONEAREST), &monitor))
        screen = monitor.rcWork;

    const SIZE size = mModel.WindowSize();
    RECT popup = { buttonRect.left, buttonRect.bottom, buttonRect.left + size.cx, buttonRect.bottom + size.cy };
    if (popup.right > screen.right)
        OffsetRect(&popup, screen.right - popup.right, 0);
    if (popup.left < screen.left)
        OffsetRect(&popup, screen.left - popup.left, 0);
    if (popup.bottom > screen.bottom)
        OffsetRect(&popup, 0, buttonRect.top - popup.bottom);
    SetWindowPos(nullptr, popup.left, popup.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ColorPicker::AddTooltips()
{
    mTooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                               ATL::_AtlBaseModule.GetModuleInstance(), nullptr);
    // The picker goes on without tooltips; RunLoop tests mTooltip before it relays messages.
    if (mTooltip == nullptr)
        return;
    for (int i = 0; i < ColorPickerModel::kCount; ++i) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        // One id per cell, so that each rectangle stays a tool of its own.
        tool.uId = static_cast<UINT_PTR>(i + 1);
        tool.rect = mModel.EntryRect(i);
        tool.lpszText = const_cast<LPWSTR>(ColorPickerModel::Color(i).name);
        ::SendMessageW(mTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Returns true when an entry was chosen; mHot then tells which and mPicked holds its colour. If
// another window takes the capture, the loop ends with what result holds, which is false until a
// choice is made.
bool ColorPicker::RunLoop(COLORREF current)
{
    // Paint the popup before the loop, which dispatches only what it does not handle.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageW(&msg);
    SetCapture();

    bool result = false;
    while (GetCapture() == m_hWnd) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The quit message was meant for the program's outer loop, so it is posted again for
            // that loop to find.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        // The loop handles mouse messages without dispatching them, so the tooltip has to be shown
        // each one here.
        if (mTooltip != nullptr)
            ::SendMessageW(mTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            const int entry = mModel.HitTest(PointOf(msg.lParam));
            if (entry != mHot)
                MoveHot(entry);
            break;
        }
        case WM_LBUTTONUP: {
            // Tested again at the release, since the button can come up at a point no mouse move
            // reported. MoveHot also brings mPicked up to date; a release outside the entries
            // cancels.
            const int entry = mModel.HitTest(PointOf(msg.lParam));
            if (entry != mHot)
                MoveHot(entry);
            ReleaseCapture();
            result = entry != kNoEntry;
            break;
        }
        case WM_RBUTTONDOWN:
            ReleaseCapture();
            result = false;
            break;
        case WM_KEYDOWN:
            HandleKey(msg.wParam, current, result);
            break;
        // Swallowed like the key presses, so that the focused control sees neither while the popup
        // is open.
        case WM_KEYUP:
            break;
        default:
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            break;
        }
    }
    // Needed for the two exits by break, which leave the capture set.
    ReleaseCapture();
    return result;
}

// Enter and Space accept the highlighted entry, or cancel when there is none. Arrow keys just move
// the highlight; up and down are steps of one whole row of kColumns cells.
void ColorPicker::HandleKey(WPARAM key, COLORREF current, bool& result)
{
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (mHot == kNoEntry)
            mPicked = current;
        ReleaseCapture();
        result = mHot != kNoEntry;
        break;
    case VK_ESCAPE:
        mPicked = current;
        ReleaseCapture();
        result = false;
        break;
    case VK_LEFT:
        MoveHot(mModel.Step(mHot, -1));
        break;
    case VK_RIGHT:
        MoveHot(mModel.Step(mHot, 1));
        break;
    case VK_UP:
        MoveHot(mModel.Step(mHot, -ColorPickerModel::kColumns));
        break;
    case VK_DOWN:
        MoveHot(mModel.Step(mHot, ColorPickerModel::kColumns));
        break;
    default:
        break;
    }
}

void ColorPicker::MoveHot(int index)
{
    index = ColorPickerModel::Normalize(index);
    const int old = mHot;
    // Must change before the redraws: DrawEntry compares each index with mHot, so the old entry
    // would otherwise be painted as highlighted again.
    mHot = index;
    RedrawEntry(old);
    RedrawEntry(mHot);
    // Moving to the custom entry or to no entry leaves mPicked as it was.
    if (mHot >= 0)
        mPicked = ColorPickerModel::Color(mHot).color;
    else if (mHot == kDefaultEntry)
        mPicked = kAutomaticColor;
}

// Paints straight to the window, without invalidating it, so a move of the highlight touches two
// entries and not the whole popup.
void ColorPicker::RedrawEntry(int index)
{
    if (index == kNoEntry || !mModel.HasEntry(index))
        return;
    WTL::CClientDC dc(m_hWnd);
    DrawEntry(dc, index);
}

void ColorPicker::DrawEntry(WTL::CDCHandle dc, int index)
{
    const bool text = mModel.IsTextEntry(index);
    const int outer = text ? 2 : 0;
    const int inner = text ? 3 : 2;
    RECT rect = mModel.EntryRect(index);
    const bool hot = index == mHot;
    const bool chosen = index == mChosen;

    Fill(dc, rect, mColors.menu);
    InflateRect(&rect, -outer, -outer);
    if (hot || chosen) {
        Fill(dc, rect, mColors.border);
        InflateRect(&rect, -1, -1);
        Fill(dc, rect, hot ? mColors.hotFill : mColors.chosenFill);
        InflateRect(&rect, -(inner - 1), -(inner - 1));
    } else {
        InflateRect(&rect, -inner, -inner);
    }

    if (text) {
        const std::wstring& label = index == kDefaultEntry ? mDefaultText : mCustomText;
        WTL::ScopedSaveDC saved(dc);
        dc.SelectFont(mFont);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(hot ? mColors.hotText : mColors.text);
        dc.DrawText(label.c_str(), static_cast<int>(label.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    Fill(dc, rect, GetSysColor(COLOR_BTNSHADOW));
    InflateRect(&rect, -1, -1);
    std::optional<WTL::ScopedSelectPalette> palette;
    if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0)
        palette.emplace(dc, mPalette);
    Fill(dc, rect, ColorPickerModel::Color(index).color);
}

bool ColorPicker::RunColorDialog(HWND button, COLORREF& color)
{
    WTL::CColorDialog dialog(color, CC_FULLOPEN | CC_ANYCOLOR, button);
    if (dialog.DoModal(button) != IDOK)
        return false;
    // Reached after OK alone, which keeps Pick's promise about a cancelled choice.
    color = dialog.GetColor();
    return true;
}

LRESULT ColorPicker::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC dc(m_hWnd);
    RECT client;
    GetClientRect(&client);
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
    // The text entries have indexes below the cells, so the walk starts at kDefaultEntry and skips
    // kNoEntry and the entries this popup lacks.
    for (int index = kDefaultEntry; index < ColorPickerModel::kCount; ++index) {
        if (index != kNoEntry && mModel.HasEntry(index))
            DrawEntry(dc, index);
    }
    return 0;
}

LRESULT ColorPicker::OnQueryNewPalette(UINT, WPARAM, LPARAM, BOOL& handled)
{
    Invalidate();
    // Lets the message go on to the default handling after the repaint is requested.
    handled = FALSE;
    return 0;
}

LRESULT ColorPicker::OnPaletteChanged(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    // wParam names the window that changed the palette. Painting realizes the palette here, so
    // answering the popup's own change could set off one repaint after another.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        Invalidate();
    handled = FALSE;
    return 0;
}
