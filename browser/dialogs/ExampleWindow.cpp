#include "dialogs/ExampleWindow.h"

#include <atlgdi.h>

#include <ctime>

namespace {

RowContent SampleContent(const wchar_t* body, const wchar_t* name, int64_t now)
{
    RowContent content;
    content.body = body;
    content.names.displayName = name;
    FormatRowTime(now, content.time);
    content.chatId = 0;
    content.messageId = 0;
    return content;
}

}  // namespace

CExampleWindow::CExampleWindow()
{
    const int64_t now = static_cast<int64_t>(time(nullptr));
    mIncoming = std::make_shared<DG_StartChatRow>(RowFlagFirstOfChat, 1,
                                                  SampleContent(L"Incoming message", L"Contact name", now),
                                                  L"(Contact name)");
    mOutgoing = std::make_shared<DG_ROW>(2, 0, SampleContent(L"Outgoing message", L"Me", now));
}

LRESULT CExampleWindow::OnEraseBackground(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_WINDOW));
    return 1;
}

LRESULT CExampleWindow::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC dc(m_hWnd);
    return 0;
}
