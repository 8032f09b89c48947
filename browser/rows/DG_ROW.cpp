#include "rows/DG_ROW.h"

#include "rows/RowStyles.h"
#include "rows/RowText.h"

#include "GridResources.h"

#include <atlgdi.h>
#include <ScopedGdi.h>

namespace {

// The colour of a selected row, whatever its direction.
constexpr COLORREF SelectedRowFill = 0xFAE6DC;

// The body's column begins this far in from the row's left edge. It is
// measured in the column it is drawn in, so its last line fits the height.
constexpr int BodyIndent = 26;

// The header band's text column: 32 pixels in from either end of the row,
// when drawn and when measured.
RECT HeaderTextColumn(const RECT& rect)
{
    return RECT{rect.left + 32, rect.top, rect.right - 32, rect.bottom};
}

void DrawRowIcon(HDC dc, int id, int x, int y)
{
    // Shared icons: the system keeps one copy and frees it with the module.
    auto icon = static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(id),
                                              IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon != nullptr)
        DrawIconEx(dc, x, y, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

}  // namespace

void DG_ROW::Draw(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout& layout,
                  bool selected) const
{
    WTL::CBrush brush;
    brush.CreateSolidBrush(selected ? SelectedRowFill : GetMessageStyle(styles, direction()).background);
    {
        WTL::ScopedSelectObject pen(dc, GetStockObject(NULL_PEN));
        WTL::ScopedSelectObject fill(dc, brush);
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    DrawContent(dc, rect, styles, layout);
}

void DG_ROW::Measure(HDC dc, const RECT& rect, const ColorAttributes* styles, RowLayout& layout) const
{
    SIZE title = GetTitleSize(dc, styles);
    int bodyHeight = MeasureBody(dc, RECT{rect.left, title.cy + 1, rect.right, rect.bottom}, styles);
    layout.height = bodyHeight + title.cy + 14;
    layout.headerHeight = 0;
}

void DG_ROW::DrawContent(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout&) const
{
    int titleHeight = DrawTitle(dc, RECT{rect.left, rect.top + 1, rect.right, rect.bottom}, styles, TitleIcon());
    DrawBody(dc, RECT{rect.left, rect.top + titleHeight + 2, rect.right, rect.bottom}, styles);
}

const SharedRowNames& DG_ROW::NoNames()
{
    static const SharedRowNames none = MakeRowNames(std::wstring(), std::wstring());
    return none;
}

SIZE DG_ROW::GetTitleSize(HDC dc, const ColorAttributes* styles) const
{
    return GetTitleSize(dc, styles, time.Text());
}

SIZE DG_ROW::GetTitleSize(HDC dc, const ColorAttributes* styles, const std::wstring& timeText) const
{
    const std::wstring& name = names().displayName;
    SIZE nameSize = GetStyledTextExtent(dc, name, GetNameStyle(styles, direction()));
    int averageCharacter = name.empty() ? 5 : nameSize.cx / static_cast<int>(name.size());
    SIZE timeSize = GetStyledTextExtent(dc, timeText, GetTimeStyle(styles, direction()));
    return SIZE{nameSize.cx + averageCharacter + timeSize.cx, timeSize.cy};
}

RowContent DG_ROW::ContentWithBody(std::wstring newBody) const
{
    RowContent content;
    content.body = std::move(newBody);
    content.names = mNames;
    content.time = time;
    content.chatId = chatId;
    content.messageId = messageId;
    return content;
}

RowPtr DG_ROW::WithBody(std::wstring newBody) const
{
    return std::make_shared<DG_ROW>(GetFlags(), direction(), ContentWithBody(std::move(newBody)));
}

RowPtr DG_StartChatRow::WithBody(std::wstring newBody) const
{
    return std::make_shared<DG_StartChatRow>(GetFlags(), direction(), ContentWithBody(std::move(newBody)), chatUsers);
}

RowPtr DG_CallChatRow::WithBody(std::wstring newBody) const
{
    return std::make_shared<DG_CallChatRow>(GetFlags(), direction(), ContentWithBody(std::move(newBody)));
}

void DG_ROW::AppendCopyText(std::wstring& text) const
{
    text += names().displayName + L", " + time.Text() + L":\r\n" + body + L"\r\n";
}

int DG_ROW::TitleIcon() const
{
    return (GetFlags() & HistoryRowCall) ? IDI_ROW_CALL : IDI_ROW_MESSAGE;
}

int DG_ROW::DrawTitle(HDC dc, RECT rect, const ColorAttributes* styles, int icon) const
{
    std::wstring timeText = time.Text();
    SIZE title = GetTitleSize(dc, styles, timeText);
    int y = rect.top + 4;
    DrawRowIcon(dc, icon, rect.left + 6, title.cy < 16 ? y : y + (title.cy - 16) / 2);

    ColorAttribute nameStyle = GetNameStyle(styles, direction());
    ColorAttribute timeStyle = GetTimeStyle(styles, direction());
    std::wstring name = names().displayName;
    ShortenTitle(name, timeText, GetStyledTextExtent(dc, name, nameStyle).cx,
                 GetStyledTextExtent(dc, timeText, timeStyle).cx, rect.right - rect.left - 40);
    RECT textRect{rect.left + 24, y, rect.right, rect.bottom};
    DrawStyledText(dc, name, nameStyle, DT_LEFT, textRect);
    DrawStyledText(dc, timeText, timeStyle, DT_RIGHT, textRect);
    return title.cy;
}

void DG_ROW::DrawBody(HDC dc, RECT rect, const ColorAttributes* styles) const
{
    if (body.empty())
        return;
    DrawStyledText(dc, body, GetMessageStyle(styles, direction()), DT_WORDBREAK | DT_EDITCONTROL,
                   RECT{rect.left + BodyIndent, rect.top + 4, rect.right, rect.bottom + 8});
}

int DG_ROW::MeasureBody(HDC dc, RECT rect, const ColorAttributes* styles) const
{
    StyleFontScope font(dc, GetMessageStyle(styles, direction()));
    return GetRowTextDimensions(body, dc, RECT{rect.left + BodyIndent, rect.top, rect.right, rect.bottom}).cy;
}

void DG_StartChatRow::Measure(HDC dc, const RECT& rect, const ColorAttributes* styles, RowLayout& layout) const
{
    layout.headerHeight = 0;
    if (!headerText.empty()) {
        StyleFontScope font(dc, GetHeaderStyle(styles));
        layout.headerHeight = GetRowTextDimensions(headerText, dc, HeaderTextColumn(rect)).cy + 16;
    }
    SIZE title = GetTitleSize(dc, styles);
    int bodyHeight = MeasureBody(dc, RECT{rect.left, title.cy + 1, rect.right, rect.bottom}, styles);
    layout.height = bodyHeight + layout.headerHeight + title.cy + 14;
}

void DG_StartChatRow::DrawContent(HDC dc, const RECT& rect, const ColorAttributes* styles,
                                  const RowLayout& layout) const
{
    int headerHeight = layout.headerHeight;
    DrawHeaderBand(dc, rect, styles, headerHeight);
    int titleHeight = DrawTitle(dc, RECT{rect.left, rect.top + headerHeight + 1, rect.right, rect.bottom}, styles,
                                TitleIcon());
    DrawBody(dc, RECT{rect.left, rect.top + titleHeight + headerHeight + 2, rect.right, rect.bottom}, styles);
}

void DG_StartChatRow::DrawHeaderBand(HDC dc, const RECT& rect, const ColorAttributes* styles, int headerHeight) const
{
    if (headerText.empty())
        return;
    ColorAttribute style = GetHeaderStyle(styles);
    SIZE text;
    {
        StyleFontScope font(dc, style);
        text = GetRowTextDimensions(headerText, dc, RECT{rect.left + 64, rect.top, rect.right, rect.bottom});
    }
    int inset = (rect.right - text.cx - rect.left - 16) / 2 - 5;
    int lineY = rect.top + headerHeight - 5;
    {
        WTL::CPen pen;
        pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_ACTIVEBORDER));
        WTL::ScopedSelectObject selected(dc, pen);
        POINT line[2] = {{rect.left + inset - 16, lineY}, {rect.right - inset, lineY}};
        Polyline(dc, line, 2);
    }
    int sixth = headerHeight / 6;
    int twoThirds = 2 * headerHeight / 3;
    DrawRowIcon(dc, IDI_CHAT_HEADER, (rect.right - text.cx - rect.left) / 2 - 21, rect.top + sixth + (twoThirds - 16) / 2);
    RECT column = HeaderTextColumn(rect);
    column.top += sixth + (twoThirds - text.cy) / 2;
    DrawStyledText(dc, headerText, style, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL, column);
}

void DG_CallChatRow::DrawContent(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout&) const
{
    int titleHeight = DrawTitle(dc, RECT{rect.left, rect.top + 1, rect.right, rect.bottom}, styles, IDI_ROW_CALL);
    DrawBody(dc, RECT{rect.left, rect.top + titleHeight + 2, rect.right, rect.bottom}, styles);
}
