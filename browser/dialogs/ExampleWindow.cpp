#include "dialogs/ExampleWindow.h"

#include "rows/RowLayout.h"

#include <atlgdi.h>

#include <ctime>

namespace {

RowContent SampleContent(const wchar_t* body, const wchar_t* name, int64_t now)
{
    RowContent content;
    content.body = body;
    content.names = MakeRowNames(name, std::wstring());
    FormatRowTime(now, content.time);
    content.chatId = 0;
    content.messageId = 0;
    return content;
}

}  // namespace

CExampleWindow::CExampleWindow()
{
    const int64_t now = static_cast<int64_t>(time(nullptr));
    mIncoming = std::make_shared<DG_StartChatRow>(HistoryRowFirstOfChat, 1,
                                                  SampleContent(L"Incoming message", L"Contact name", now),
                                                  L"(Contact name)");
    mOutgoing = std::make_shared<DG_ROW>(2, 0, SampleContent(L"Outgoing message", L"Me", now));
}

LRESULT CExampleWindow::OnEraseBackground(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_WINDOW));
    // A nonzero result tells Windows that the background is done.
    return 1;
}

// The chat-start row on top, the outgoing row one pixel into its bottom.
LRESULT CExampleWindow::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC dc(m_hWnd);
    RECT r;
    GetClientRect(&r);
    // One pixel wider than the client area, so the rightmost pixel column of the rows is clipped.
    r.right += 1;
    RowLayout first;
    RowLayout second;
    // Measuring comes first because the heights it yields place both rows: with a first height of
    // 40, the second row starts at 39.
    mIncoming->Measure(dc, r, mStyles, first);
    mOutgoing->Measure(dc, r, mStyles, second);

    RECT firstRect = { r.left, r.top, r.right, r.top + first.height };
    mIncoming->Draw(dc, firstRect, mStyles, first, false);
    RECT secondRect = { r.left, firstRect.bottom - 1, r.right, firstRect.bottom - 1 + second.height };
    mOutgoing->Draw(dc, secondRect, mStyles, second, false);
    return 0;
}
