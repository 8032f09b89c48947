/*
 * Gives a popup menu an owner-drawn look with icons and puts its plain items back afterwards. When
 * a popup opens, OnInitMenuPopup moves each item's text, type and state into a record and stores
 * the record's address in the item; MeasureItem and DrawItem then work from that record. When the
 * menu closes, OnMenuSelect has RestoreMenuItems undo this and free the records. GetSystemSettings
 * must run before measuring, as it sets the font and spacing used there.
 */
#include "tray/CoolContextMenu.h"

#include "tray/MenuColors.h"
#include "tray/PopupMenuTemplate.h"

#include "ScopedGdi.h"
#include "TrayResources.h"
#include "atlgdi.h"

#include <cmath>

namespace {

// The icon column ends here; the text starts here.
constexpr int kIconColumnRight = 16 + 6;
constexpr int kTextLeft = 16 + 14;
// One less than the buffer in OnInitMenuPopup, which leaves room for the closing null.
constexpr int kMaxTextLength = 99;

// A copy of the font with its weight raised.
HFONT HeavierFont(HFONT font, int extraWeight)
{
    LOGFONTW logFont = {};
    GetObjectW(font, sizeof(logFont), &logFont);
    logFont.lfWeight += extraWeight;
    return CreateFontIndirectW(&logFont);
}

// Sets the weight outright, where HeavierFont adds to it. The caller owns the new font.
HFONT FontOfWeight(HFONT font, int weight)
{
    LOGFONTW logFont = {};
    GetObjectW(font, sizeof(logFont), &logFont);
    logFont.lfWeight = weight;
    return CreateFontIndirectW(&logFont);
}

SIZE MeasureText(HDC dc, const std::wstring& text)
{
    // DT_CALCRECT draws nothing and only grows this empty rectangle to the size of the text.
    RECT rect = {0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    const COLORREF previous = SetBkColor(dc, color);
    // With no text and ETO_OPAQUE this just paints the rectangle in the background colour, so no
    // brush is needed.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

}  // namespace

int MenuImageOfItem(UINT id)
{
    if (id == ID_TRAY_RECENT)
        return 1;
    // Five buckets map to images 2 to 6: the fourth, at offset 3, gets image 5. Other items get
    // -1, which DrawItem takes as no image.
    if (id >= ID_TRAY_FIRST_BUCKET && id < ID_TRAY_FIRST_BUCKET + 5)
        return 2 + static_cast<int>(id - ID_TRAY_FIRST_BUCKET);
    return -1;
}

CoolMenuSupport::CoolMenuSupport()
{
    m_images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 7, 1);
    // The strip is 112 pixels wide, seven pictures of 16, which ImageList_Add cuts apart into
    // images 0 to 6.
    HICON strip = static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                                MAKEINTRESOURCEW(IDI_TRAY_MENU_IMAGES), IMAGE_ICON, 112, 16, 0));
    ICONINFO info = {};
    if (strip && GetIconInfo(strip, &info)) {
        // The icon hands over copies of its pictures; the image list makes its own.
        WTL::CBitmap colour(info.hbmColor);
        WTL::CBitmap mask(info.hbmMask);
        ImageList_Add(m_images, colour, mask);
    }
    if (strip)
        DestroyIcon(strip);
}

CoolMenuSupport::~CoolMenuSupport()
{
    // Must come first: the items still point at records that go with this object.
    RestoreMenuItems();
    if (m_images)
        ImageList_Destroy(m_images);
}

void CoolMenuSupport::GetSystemSettings(HWND window)
{
    m_menuFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    WTL::CClientDC dc(window);
    WTL::ScopedSelectObject font(dc, m_menuFont);
    // Where a tab measures under 4 pixels, the width of an "x" is added to keep the label and the
    // right-hand text apart.
    m_extraSpacing = MeasureText(dc, L"\t").cx < 4 ? MeasureText(dc, L"x").cx : 0;
}

void CoolMenuSupport::OnInitMenuPopup(HMENU menu)
{
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
        wchar_t text[kMaxTextLength + 1] = L"";
        MENUITEMINFOW item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
        item.dwTypeData = text;
        item.cch = kMaxTextLength + 1;
        // An item that is already owner-drawn keeps its record, so opening the same popup again
        // does not wrap it twice.
        if (!GetMenuItemInfoW(menu, position, TRUE, &item) || (item.fType & MFT_OWNERDRAW))
            continue;
        // Allocated on its own, so the address stored in the item stays valid when m_itemData
        // grows.
        auto data = std::make_unique<MenuItemData>();
        data->text = text;
        data->type = item.fType | MFT_OWNERDRAW;
        // The user name item is marked as default, which makes it measured and drawn bold.
        data->state = item.fState | (item.wID == ID_TRAY_USER_NAME ? MFS_DEFAULT : 0);
        data->image = MenuImageOfItem(item.wID);
        MENUITEMINFOW owned = {};
        owned.cbSize = sizeof(owned);
        owned.fMask = MIIM_TYPE | MIIM_STATE | MIIM_DATA;
        owned.fType = data->type;
        owned.fState = data->state;
        owned.dwItemData = reinterpret_cast<ULONG_PTR>(data.get());
        SetMenuItemInfoW(menu, position, TRUE, &owned);
        m_itemData.push_back(std::move(data));
    }
    // A menu opened twice is listed twice; the second restore finds no owner-drawn items of ours
    // and changes nothing.
    m_trackedMenus.push_back(menu);
}

void CoolMenuSupport::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    // This pair of values is how Windows reports that the menu has closed.
    if (HIWORD(wParam) == 0xFFFF && lParam == 0)
        RestoreMenuItems();
}

void CoolMenuSupport::RestoreMenuItems()
{
    while (!m_trackedMenus.empty()) {
        HMENU menu = m_trackedMenus.back();
        m_trackedMenus.pop_back();
        // A menu destroyed in the meantime counts as having no items.
        for (int position = 0, count = IsMenu(menu) ? GetMenuItemCount(menu) : 0; position < count; ++position) {
            MENUITEMINFOW item = {};
            item.cbSize = sizeof(item);
            item.fMask = MIIM_DATA | MIIM_TYPE;
            if (!GetMenuItemInfoW(menu, position, TRUE, &item) || !(item.fType & MFT_OWNERDRAW) || !item.dwItemData)
                continue;
            auto* data = reinterpret_cast<MenuItemData*>(item.dwItemData);
            MENUITEMINFOW restored = {};
            restored.cbSize = sizeof(restored);
            restored.fMask = MIIM_TYPE | MIIM_DATA;
            restored.fType = data->type & ~MFT_OWNERDRAW;
            // The text must be written back before the records are cleared below, as this points
            // into the record.
            restored.dwTypeData = data->text.empty() ? nullptr : const_cast<wchar_t*>(data->text.c_str());
            restored.dwItemData = 0;
            SetMenuItemInfoW(menu, position, TRUE, &restored);
        }
    }
    // No item carries a record any more, also of a menu destroyed meanwhile.
    m_itemData.clear();
}

void CoolMenuSupport::MeasureItem(MEASUREITEMSTRUCT& item)
{
    const auto& data = *reinterpret_cast<const MenuItemData*>(item.itemData);
    if (data.type & MFT_SEPARATOR) {
        // A separator needs no width of its own; the other items set the menu's width.
        item.itemHeight = GetSystemMetrics(SM_CYMENU) / 2;
        item.itemWidth = 0;
        return;
    }
    WTL::CClientDC screen(nullptr);
    WTL::CFont bold;
    if (data.state & MFS_DEFAULT)
        bold.Attach(HeavierFont(m_menuFont, 200));
    SIZE text;
    {
        // The selection ends with this block, before the bold font is deleted.
        WTL::ScopedSelectObject font(screen, bold.m_hObject ? bold.m_hObject : m_menuFont);
        text = MeasureText(screen, data.text.substr(0, kMaxTextLength));
    }
    LOGFONTW logFont = {};
    GetObjectW(m_menuFont, sizeof(logFont), &logFont);
    // Turns the font height into points: -11 at 96 dots per inch gives -8.25, then -7.75, cut to
    // -7, so 7. The height is then the larger of 17 and 22.
    const int points = std::abs(static_cast<int>(
        std::trunc(static_cast<double>(logFont.lfHeight) / GetDeviceCaps(screen, LOGPIXELSX) * 72 + 0.5)));
    item.itemHeight = std::max(points + 10, 22);
    // Windows adds the check mark's width to an owner-drawn item itself, so it is taken off here.
    item.itemWidth = text.cx + 2 * m_buttonSize.cx + m_extraSpacing + 6 - GetSystemMetrics(SM_CXMENUCHECK);
}

void CoolMenuSupport::DrawItem(const DRAWITEMSTRUCT& item)
{
    const auto& data = *reinterpret_cast<const MenuItemData*>(item.itemData);
    const bool selected = item.itemState & ODS_SELECTED;
    const bool grayed = item.itemState & ODS_GRAYED;
    HDC dc = item.hDC;
    // Puts the DC's colours, mode and font back on each return path, as the helpers below change
    // them.
    WTL::ScopedSaveDC saved(dc);
    // A grayed item under the cursor keeps the normal background.
    DrawBackground(dc, item.rcItem, selected && !grayed);
    if (data.type & MFT_SEPARATOR) {
        RECT line = item.rcItem;
        // Moves the line to mid-height: an item from 0 to 10 gets it at 5.
        line.top += (line.bottom - line.top) / 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    DrawLabel(dc, item.rcItem, data, grayed, (item.itemState & ODS_DEFAULT) || (data.state & MFS_DEFAULT));
    if (m_images && data.image != -1)
        DrawImage(dc, item.rcItem, data.image, selected, grayed);
}

void CoolMenuSupport::DrawBackground(HDC dc, const RECT& rect, bool selected) const
{
    if (selected) {
        WTL::CPen pen;
        pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
        WTL::CBrush brush;
        brush.CreateSolidBrush(HLSTransform(GetSysColor(COLOR_HIGHLIGHT), 70, -57));
        // Declared after the pen and brush, so both are deselected before they are deleted.
        WTL::ScopedSelectObject penInDc(dc, pen.m_hObject);
        WTL::ScopedSelectObject brushInDc(dc, brush.m_hObject);
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    // For an item starting at 0, the icon column covers 0 to 22 and the text column the rest, with
    // the label starting at 30.
    const RECT icons = {rect.left, rect.top, rect.left + kIconColumnRight, rect.bottom};
    const RECT texts = {rect.left + kIconColumnRight, rect.top, rect.right, rect.bottom};
    FillSolid(dc, icons, HLSTransform(GetSysColor(COLOR_BTNFACE), 20, 0));
    FillSolid(dc, texts, HLSTransform(GetSysColor(COLOR_BTNFACE), 75, 0));
}

void CoolMenuSupport::DrawLabel(HDC dc, const RECT& rect, const MenuItemData& data, bool grayed, bool bold) const
{
    const std::wstring text = data.text.substr(0, kMaxTextLength);
    const size_t tab = text.find(L'\t');
    SetTextColor(dc, grayed ? HLSTransform(GetSysColor(COLOR_BTNFACE), -18, 0) : GetSysColor(COLOR_MENUTEXT));
    // Otherwise the text would paint its own background over the fill.
    SetBkMode(dc, TRANSPARENT);
    WTL::CFont font;
    font.Attach(FontOfWeight(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)), bold ? FW_BOLD : FW_NORMAL));
    WTL::ScopedSelectObject fontInDc(dc, font.m_hObject);
    RECT area = {rect.left + kTextLeft, rect.top, rect.right, rect.bottom};
    // Without a tab, tab is npos and this takes the whole text. "Open\tCtrl+O" gives "Open" here
    // and "Ctrl+O" below, aligned right.
    const std::wstring left = text.substr(0, tab);
    ::DrawTextW(dc, left.c_str(), static_cast<int>(left.size()), &area, DT_SINGLELINE | DT_VCENTER);
    if (tab != std::wstring::npos) {
        const std::wstring right = text.substr(tab + 1);
        area.right -= 12;
        ::DrawTextW(dc, right.c_str(), static_cast<int>(right.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

void CoolMenuSupport::DrawImage(HDC dc, const RECT& rect, int image, bool selected, bool grayed) const
{
    auto silhouette = [&](COLORREF color) {
        // This is a new icon on each call, so it is destroyed after drawing.
        HICON icon = ImageList_GetIcon(m_images, image, ILD_NORMAL);
        WTL::CBrush brush;
        brush.CreateSolidBrush(color);
        DrawStateW(dc, brush.m_hObject, nullptr, reinterpret_cast<LPARAM>(icon), 0, rect.left, rect.top, 16, 16,
                   DST_ICON | DSS_MONO);
        DestroyIcon(icon);
    };
    // A grayed item shows just the flat silhouette, even when selected.
    if (grayed) {
        silhouette(HLSTransform(GetSysColor(COLOR_BTNFACE), -27, 0));
        return;
    }
    if (selected) {
        silhouette(HLSTransform(GetSysColor(COLOR_HIGHLIGHT), 50, -66));
        // Drawn over the silhouette, 2 pixels right and down from it, so the silhouette shows as
        // an edge; an unselected picture sits at 3 pixels with none.
        ImageList_Draw(m_images, image, dc, rect.left + 2, rect.top + 2, ILD_TRANSPARENT);
        return;
    }
    ImageList_Draw(m_images, image, dc, rect.left + 3, rect.top + 3, ILD_TRANSPARENT);
}
