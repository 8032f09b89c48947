/*
 * Reads and writes the window's settings as text values in one ini section. Loading takes the
 * placement passed in as the default, overlays it with the file's values and then fits the result
 * to the present screens, which may differ from those at the time of saving. Saving writes the
 * placement as position, width and height, the same form that loading expects.
 */
#include "window/HistoryWindowSettings.h"

#include "settings/IIniFile.h"
#include "settings/SettingNames.h"
#include "util/TextConversions.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr wchar_t kSection[] = L"HistoryWindowParams";
constexpr wchar_t kVertSplitterPos[] = L"VertSplitterPos";
constexpr wchar_t kStateBottomPane[] = L"StateBottomPane";
constexpr wchar_t kIsShowBookmarkPane[] = L"IsShowBookmarkPane";

void WriteInt(IIniFile& file, const wchar_t* key, int value) { file.WriteString(kSection, key, ToWString<int>(value)); }

RECT VirtualScreen()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// [low, high - extent], or low when the extent does not fit.
int64_t Within(int64_t start, int64_t extent, int64_t low, int64_t high)
{
    // With a range of 0 to 1920 and an extent of 400, a start of 1800 becomes 1520 and one of -50
    // becomes 0. When the extent is 1000 and the range ends at 800, the upper limit is -200 and
    // the outer max gives 0.
    return std::max(low, std::min(start, high - extent));
}

}  // namespace

// The default is passed as text, so a missing key takes the same conversion as a stored value.
int ReadHistoryWindowInt(const std::wstring& key, IIniFile& file, int defaultValue)
{
    std::wstring text;
    return FromWString<int>(file.ReadString(text, kSection, key, ToWString<int>(defaultValue)));
}

// On entry rect holds the defaults, and a missing key keeps its part. All four values are read
// before rect is changed, because the default width and height are computed from its old edges. A
// negative width or height counts as 0.
void ReadWindowRect(RECT& rect, IIniFile& file)
{
    const int left = ReadHistoryWindowInt(SettingNames::PositionX, file, rect.left);
    const int top = ReadHistoryWindowInt(SettingNames::PositionY, file, rect.top);
    const int width = ReadHistoryWindowInt(SettingNames::Width, file, rect.right - rect.left);
    const int height = ReadHistoryWindowInt(SettingNames::Height, file, rect.bottom - rect.top);
    // Far-off values must not overflow the right and bottom edges; the
    // placement is brought onto the screen afterwards.
    auto bounded = [](int value) { return static_cast<LONG>(std::clamp(value, -(1 << 30), 1 << 30)); };
    rect.left = bounded(left);
    rect.top = bounded(top);
    rect.right = rect.left + bounded(std::max(width, 0));
    rect.bottom = rect.top + bounded(std::max(height, 0));
}

void WriteWindowRect(const RECT& rect, IIniFile& file)
{
    WriteInt(file, SettingNames::PositionX, rect.left);
    WriteInt(file, SettingNames::PositionY, rect.top);
    WriteInt(file, SettingNames::Width, rect.right - rect.left);
    WriteInt(file, SettingNames::Height, rect.bottom - rect.top);
}

// Fixes the size first, then tests for a monitor, then moves. On a single 1920 by 1080 screen, a
// wanted position of 1800, 100 with size 300 by 600 is widened to 400, still touches the monitor
// and is moved left to 1520, giving the edges 1520, 100, 1920, 700.
RECT ClampPlacement(const RECT& wanted, const RECT& fallback)
{
    const RECT screen = VirtualScreen();
    const int64_t width = std::clamp<int64_t>(wanted.right - wanted.left, HistoryWindowSettings::kMinimumSize.cx,
                                              std::max<int64_t>(screen.right - screen.left, HistoryWindowSettings::kMinimumSize.cx));
    const int64_t height = std::clamp<int64_t>(wanted.bottom - wanted.top, HistoryWindowSettings::kMinimumSize.cy,
                                               std::max<int64_t>(screen.bottom - screen.top, HistoryWindowSettings::kMinimumSize.cy));
    const RECT sized = {wanted.left, wanted.top, static_cast<LONG>(wanted.left + width), static_cast<LONG>(wanted.top + height)};
    // Tested before the move, which would pull even a far-off rectangle onto the virtual screen
    // and so hide that it lay on no monitor.
    if (MonitorFromRect(&sized, MONITOR_DEFAULTTONULL) == nullptr)
        return fallback;
    const int64_t left = Within(wanted.left, width, screen.left, screen.right);
    const int64_t top = Within(wanted.top, height, screen.top, screen.bottom);
    return {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width), static_cast<LONG>(top + height)};
}

void HistoryWindowSettings::Load(IIniFile& file)
{
    vertSplitterPos = ReadHistoryWindowInt(kVertSplitterPos, file, kDefaultVertSplitterPos);
    bottomPaneState = ReadHistoryWindowInt(kStateBottomPane, file, NoBottomPane);
    // Kept aside because ReadWindowRect overwrites placement, and the default is still needed when
    // the stored position lies on no monitor.
    const RECT fallback = placement;
    ReadWindowRect(placement, file);
    placement = ClampPlacement(placement, fallback);
}

void HistoryWindowSettings::Save(IIniFile& file) const
{
    WriteInt(file, kVertSplitterPos, vertSplitterPos);
    file.WriteString(kSection, kIsShowBookmarkPane, showBookmarkPane ? L"1" : L"0");
    WriteInt(file, kStateBottomPane, bottomPaneState);
    WriteWindowRect(placement, file);
}
