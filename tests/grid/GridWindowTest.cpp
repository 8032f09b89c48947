#include "GridFixture.h"
#include "ModalAnswer.h"
#include "PostedInput.h"

#include "GridResources.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "RawDatabase.h"
#include "Screenshot.h"

#include <richedit.h>

#include <ScopedGdi.h>

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include <thread>

namespace {

class GridWindowTest : public GridFixture {
protected:
    // A point inside row i, below the header band and clear of its texts.
    POINT InRow(int i)
    {
        int top = RowTop(i);
        int bottom = top + GridList(mGrid).GetRowHeight(i);
        return POINT{ClientWidth() - 30, bottom - 6};
    }
    void ClickRow(int i, WPARAM keys = 0)
    {
        POINT at = InRow(i);
        Click(at.x, at.y, keys);
    }
    int ClientWidth()
    {
        RECT client{};
        mGrid.GetClientRect(&client);
        return client.right;
    }
    int ScrollPosition() { return mGrid.GetScrollPos(SB_VERT); }
    bool ScrollBarShown() { return (mGrid.GetStyle() & WS_VSCROLL) != 0; }
    RowPtr Row(int i) { return GridList(mGrid).RowAt(i); }
    void AddRows(int64_t chatId, int count)
    {
        for (int i = 0; i < count; ++i)
            Store(L"#me/$alice", L"alice", L"filler " + std::to_wstring(i), 46001.0 + i / 1000.0);
        GridList(mGrid).ClearRows();
        for (auto chat = mChats.rbegin(); chat != mChats.rend(); ++chat)
            GridList(mGrid).InsertRows(StoredRows(*chat));
        (void)chatId;
        mGrid.UpdateScrollBars();
        Paint();
    }
    void SetAskSetting(const wchar_t* value)
    {
        WritePrivateProfileStringW(L"RemoveMessage", L"Show", value,
                                   mFolder.file(L"HistoryApplicationSettings.ini").c_str());
    }
    std::wstring AskSetting()
    {
        wchar_t value[32] = L"";
        GetPrivateProfileStringW(L"RemoveMessage", L"Show", L"<missing>", value, 32,
                                 mFolder.file(L"HistoryApplicationSettings.ini").c_str());
        return value;
    }
    // See below, beside the helpers it reads the picture with.
    void ExpectEveryRowAsHighAsItsBody(bool scrollBarShown, const wchar_t* screenshot);
};

using Rows = std::vector<size_t>;

TEST_F(GridWindowTest, RowsOfEachKindPaintInTheirStyles)
{
    FillTwoChats();
    CreateGrid();
    ASSERT_EQ(mGrid.GetRowCount(), 5);
    // Rows 0 and 3 open the two chats, and row 2 is a call in the first one.
    EXPECT_NE(nullptr, dynamic_cast<const DG_StartChatRow*>(Row(0).get()));
    EXPECT_NE(nullptr, dynamic_cast<const DG_CallChatRow*>(Row(2).get()));
    EXPECT_NE(nullptr, dynamic_cast<const DG_StartChatRow*>(Row(3).get()));
    EXPECT_EQ(Row(0)->direction(), 1);
    EXPECT_EQ(Row(1)->direction(), 0);

    // Incoming rows have the grey of "Incoming message", outgoing the white of "Outgoing message".
    POINT incoming = InRow(2);
    POINT outgoing = InRow(1);
    EXPECT_EQ(PixelAt(incoming.x, incoming.y), 0xF3F3F3u);
    EXPECT_EQ(PixelAt(outgoing.x, outgoing.y), 0xFFFFFFu);
    // A start row is taller by its header band, which a plain row lacks.
    EXPECT_GT(GridList(mGrid).GetRowHeight(0), GridList(mGrid).GetRowHeight(2) + 20);
    Screenshot(L"GridFilled");

    // The same point was white a moment ago, so the new colour can come only from the selection.
    ClickRow(1);
    EXPECT_EQ(PixelAt(outgoing.x, outgoing.y), 0xFAE6DCu) << "a selected row has the selection fill";
    Screenshot(L"GridSelection");
}

// How many lines a body wraps into at that width, in the font selected into
// dc, with the margins the rows draw their texts with.
int WrappedLines(HDC dc, const std::wstring& text, int width)
{
    RECT rect{0, 0, width, 0};
    DRAWTEXTPARAMS margins{sizeof(margins), 0, 5, 5, 0};
    DrawTextExW(dc, const_cast<wchar_t*>(text.c_str()), -1, &rect,
                DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOCLIP, &margins);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return rect.bottom / metrics.tmHeight;
}

// A body whose last word goes onto a second line at width, but would fit
// on the first a few pixels wider. Every line holds "Jumpy", so each one's
// ink is as high as the first's.
std::wstring BodyWrappingJustPast(const LOGFONTW& style, int width)
{
    WTL::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    WTL::CFont font;
    font.CreateFontIndirect(&style);
    WTL::ScopedSelectObject selected(dc, font);
    std::wstring words = L"Jumpy";
    while (WrappedLines(dc, words + L" Jumpy Jumpy", width) == 1)
        words += L" Jumpy";
    std::wstring last = L"Jumpy";
    while (WrappedLines(dc, words + L" " + last, width) == 1)
        last += L"l";
    const std::wstring body = words + L" " + last;
    EXPECT_EQ(WrappedLines(dc, body, width + 6), 1) << "the last word wraps just past the width";
    return body;
}

// Where the band of the row beginning at top ends: its fill at the left edge.
int BandEnd(HDC picture, int top, int height)
{
    const COLORREF fill = GetPixel(picture, 2, top + 1);
    int end = top + 1;
    while (end < height && GetPixel(picture, 2, end) == fill)
        ++end;
    return end;
}

// The pixel rows from top to end that hold a colour, grouped into lines: [first, end).
std::vector<std::pair<int, int>> InkLines(HDC picture, int top, int end, int width, COLORREF ink)
{
    std::vector<std::pair<int, int>> lines;
    for (int y = std::max(top, 0); y < end; ++y) {
        bool inked = false;
        for (int x = 0; x < width && !inked; ++x)
            inked = GetPixel(picture, x, y) == ink;
        if (!inked)
            continue;
        if (!lines.empty() && lines.back().second == y)
            lines.back().second = y + 1;
        else
            lines.push_back({y, y + 1});
    }
    return lines;
}

// The height of a line of text in the font.
int LineHeight(const LOGFONTW& style)
{
    WTL::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    WTL::CFont font;
    font.CreateFontIndirect(&style);
    WTL::ScopedSelectObject selected(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// Each chat has a first row, a plain row and a call row, their directions
// changing from row to row, so that each row's fill ends where it does.
// Two bodies: one whose last word wraps onto a second line just past the
// width a body is drawn in, one that fits on one line there but not a few
// pixels narrower. Each row is measured in the width it is drawn in: as
// high as its body drawn, every line whole within it and no blank line
// below. The bodies alone are red, so no other text of a row counts. With
// the scroll bar shown, a third chat fills the grid past its bottom.
void GridWindowTest::ExpectEveryRowAsHighAsItsBody(bool scrollBarShown, const wchar_t* screenshot)
{
    const COLORREF red = 0x0000FF;
    mStyles.styles()[IncomingMessage].textColour = red;
    mStyles.styles()[OutgoingMessage].textColour = red;
    mChats.clear();
    CreateGrid(600, 460);
    std::vector<RowPtr> fillers;
    if (scrollBarShown) {
        for (int i = 0; i < 30; ++i)
            Store(L"#me/$carol", L"carol", L"filler " + std::to_wstring(i), 46001.0 + i / 1000.0, i == 0 ? 3 : 2);
        std::wstring carol = L"#me/$carol";
        fillers = StoredRows(DBGetChatIdByName(&carol));
        GridList(mGrid).InsertRows(fillers);
        mGrid.UpdateScrollBars();
        Paint();
    }
    ASSERT_EQ(ScrollBarShown(), scrollBarShown);
    // Rows are drawn from one pixel left of the client area to one right
    // of it, their bodies 26 pixels in.
    const int width = ClientWidth();
    const int bodyWidth = width + 1 - (-1 + 26);
    const LOGFONTW& font = mStyles[IncomingMessage].font;
    const struct {
        const wchar_t* chat;
        const wchar_t* other;
        std::wstring body;
        size_t lines;
    } chats[] = {
        {L"#me/$alice", L"alice", BodyWrappingJustPast(font, bodyWidth), 2},
        {L"#me/$bob", L"bob", BodyWrappingJustPast(font, bodyWidth - 8), 1},
    };
    std::vector<RowPtr> rows;
    for (const auto& c : chats) {
        // Alice's chat opens with her, Bob's with me.
        const wchar_t* first = rows.empty() ? c.other : L"me";
        const wchar_t* second = rows.empty() ? L"me" : c.other;
        const double time = rows.empty() ? 46000.40 : 46000.50;
        Store(c.chat, first, c.body, time, 3);
        Store(c.chat, second, c.body, time + 0.01);
        Store(c.chat, first, c.body, time + 0.02, 8);
        std::wstring chat = c.chat;
        const std::vector<RowPtr> stored = StoredRows(DBGetChatIdByName(&chat));
        rows.insert(rows.end(), stored.begin(), stored.end());
    }
    rows.insert(rows.end(), fillers.begin(), fillers.end());
    GridList(mGrid).ClearRows();
    GridList(mGrid).InsertRows(rows);
    mGrid.UpdateScrollBars();
    Paint();
    ASSERT_EQ(ScrollBarShown(), scrollBarShown);
    ASSERT_EQ(ClientWidth(), width);
    Screenshot(screenshot);

    HDC picture = GridList(mGrid).pictureDC();
    const int lineHeight = LineHeight(font);
    const char* kinds[] = {"chat's first row", "plain row", "call row"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::string(kinds[i % 3]) + (i < 3 ? ", body wrapping" : ", body fitting"));
        const DG_ROW& row = *Row(i);
        if (i % 3 == 0)
            EXPECT_NE(nullptr, dynamic_cast<const DG_StartChatRow*>(&row));
        else if (i % 3 == 1)
            EXPECT_EQ(typeid(row), typeid(DG_ROW));
        else
            EXPECT_NE(nullptr, dynamic_cast<const DG_CallChatRow*>(&row));
        // The row's own pixels: the next row is drawn over its last one.
        const int rowEnd = RowTop(i) + GridList(mGrid).GetRowHeight(i) - 1;
        ASSERT_LE(rowEnd, GridList(mGrid).ClientHeight());
        const int fillEnd = BandEnd(picture, RowTop(i), rowEnd);
        const auto lines = InkLines(picture, RowTop(i), fillEnd, width, red);
        ASSERT_EQ(lines.size(), chats[i / 3].lines) << "every line of the body shows";
        EXPECT_GE(lines.back().second - lines.back().first, lines.front().second - lines.front().first)
            << "the last line is whole";
        EXPECT_LT(lines.back().second, fillEnd) << "the row's own fill below its last line";
        EXPECT_LT(fillEnd - lines.back().second, lineHeight) << "no blank line below the body";
    }
}

TEST_F(GridWindowTest, EveryRowShowsItsWholeBodyWhoseLastWordJustWraps)
{
    ExpectEveryRowAsHighAsItsBody(false, L"GridWholeBodies");
}

TEST_F(GridWindowTest, EveryRowShowsItsWholeBodyWithTheScrollBarShown)
{
    ExpectEveryRowAsHighAsItsBody(true, L"GridWholeBodiesScrollBar");
}

// A chat's first row whose participants wrap onto a second line in the
// band's text column, though they would fit across the whole row: the band
// is as high as its text drawn, all of which stays above the band's line.
TEST_F(GridWindowTest, AChatsFirstRowHoldsItsWholeHeaderAboveTheBandsLine)
{
    const COLORREF blue = 0xFF0000;
    mStyles.styles()[ChatHeader].textColour = blue;
    mChats.clear();
    CreateGrid();
    const int width = ClientWidth();
    // The band's text is drawn 32 pixels in from either end of the row.
    const int column = width + 2 - 64;
    std::wstring caption = L"(Alice Liddell";
    {
        WTL::CDC dc;
        dc.CreateCompatibleDC(nullptr);
        WTL::CFont font;
        font.CreateFontIndirect(&mStyles[ChatHeader].font);
        WTL::ScopedSelectObject selected(dc, font);
        while (WrappedLines(dc, caption + L")", column) == 1)
            caption += L",Alice Liddell";
        caption += L")";
        ASSERT_EQ(WrappedLines(dc, caption, width + 2), 1) << "the participants fit across the whole row";
    }
    RowContent content;
    FormatRowTime(1765000000, content.time);
    content.body = L"Hello";
    content.names = MakeRowNames(L"Alice", L"alice");
    content.chatId = 1;
    content.messageId = 1;
    GridList(mGrid).InsertRows({std::make_shared<DG_StartChatRow>(3, 1, std::move(content), caption)});
    mGrid.UpdateScrollBars();
    Paint();
    Screenshot(L"GridWholeHeader");

    HDC picture = GridList(mGrid).pictureDC();
    const int height = GridList(mGrid).ClientHeight();
    const COLORREF lineColour = GetSysColor(COLOR_ACTIVEBORDER);
    int lineY = -1;
    for (int y = 0; y < height && lineY < 0; ++y) {
        int drawn = 0;
        for (int x = 0; x < width; ++x)
            drawn += GetPixel(picture, x, y) == lineColour ? 1 : 0;
        if (drawn > width / 4)
            lineY = y;
    }
    ASSERT_GE(lineY, 0) << "the band's line";
    const auto lines = InkLines(picture, 0, height, width, blue);
    ASSERT_GE(lines.size(), 2u) << "the date and the participants";
    EXPECT_LE(lines.back().second, lineY) << "the band's whole text above its line";
}

TEST_F(GridWindowTest, TheScrollBarShowsOnlyWhenTheRowsOverflow)
{
    FillTwoChats();
    CreateGrid();
    EXPECT_FALSE(ScrollBarShown());
    // The wheel distance is a signed value in the high word, negative for scrolling down. The cast
    // keeps the low 16 bits of -WHEEL_DELTA, from which the receiver gets the sign back.
    mGrid.SendMessageW(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(ScrollPosition(), 0);

    AddRows(mChats[0], 30);
    ASSERT_TRUE(ScrollBarShown());
    // Read once at the top, because the step depends on the first row's height; the positions
    // below are counted in this one step.
    int step = GridList(mGrid).LineStep();
    mGrid.SendMessageW(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ScrollPosition(), step);
    mGrid.SendMessageW(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // The position was one step, so a wheel notch moves two line steps; the line up that follows
    // leaves two.
    EXPECT_EQ(ScrollPosition(), 3 * step);
    mGrid.SendMessageW(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(ScrollPosition(), 2 * step);

    // Selecting the last row also scrolls it into view, which the check of its bottom edge relies
    // on.
    mGrid.SelectLastRow();
    Paint();
    int last = mGrid.GetRowCount() - 1;
    EXPECT_EQ(Selected(), (Rows{static_cast<size_t>(last)}));
    EXPECT_LE(RowTop(last) + GridList(mGrid).GetRowHeight(last), GridList(mGrid).ClientHeight() + 2);

    mGrid.Clear();
    EXPECT_FALSE(ScrollBarShown());
    EXPECT_EQ(ScrollPosition(), 0);
    EXPECT_EQ(mGrid.GetRowCount(), 0);
    // An empty grid has to ignore scrolling, or a position would be left over for the rows that
    // come next.
    mGrid.SendMessageW(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ScrollPosition(), 0);
}

// The last row of a grid, and a live row of the same kind that follows it.
struct LastRowCase {
    // Also the stem of the second picture's name, which gets ".Live" added.
    const wchar_t* screenshot;
    // The first chat's name puts the last row into that chat; another name gives the grid a second
    // chat.
    const wchar_t* chat;
    const wchar_t* sender;
    // Kind flags for the stored message, expected again from the row's GetFlags() and reused for
    // the live row.
    uint32_t type;
    int linesBefore;  // of the outgoing message before it
};

class GridEndTest : public GridWindowTest, public ::testing::WithParamInterface<LastRowCase> {
protected:
    // Whole and at the bottom edge: the last row paints one pixel less than
    // its height (rows overlap by one), all of it, down to the last pixel.
    // The rows before it are outgoing or selected, so its fill stands apart.
    void ExpectLastRowWhole(const char* when)
    {
        int last = mGrid.GetRowCount() - 1;
        EXPECT_EQ(IncomingFillAtBottom(), GridList(mGrid).GetRowHeight(last) - 1) << when;
    }
    int ThumbAtBottom()
    {
        // The size and the mask must be filled in before the call, as GetScrollInfo goes by them.
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        mGrid.GetScrollInfo(SB_VERT, &info);
        // The highest position a thumb can reach under Windows: with nMax 5001 and a page of 2000
        // it is 3002. nPage is unsigned, so it is cast to keep the sum signed.
        return info.nMax - static_cast<int>(info.nPage) + 1;
    }
};

TEST_P(GridEndTest, TheLastRowEndsWholeAtTheGridsBottomEdge)
{
    const LastRowCase& c = GetParam();
    Store(L"#me/$alice", L"alice", L"Hello, this chat begins", 46000.40, 3);
    // The times run from 46000.41 to 46000.422, before the 46000.59 and 46000.60 of the two
    // messages that follow, so those stay last.
    for (int i = 0; i < 13; ++i)
        Store(L"#me/$alice", i % 2 == 0 ? L"alice" : L"me", L"line " + std::to_wstring(i), 46000.41 + i / 1000.0);
    std::wstring before = L"my answer";
    // Starts at 1 because "my answer" is the first line: a count of 1 adds nothing, a count of 40
    // adds 39 lines.
    for (int i = 1; i < c.linesBefore; ++i)
        before += L"\r\nline " + std::to_wstring(i);
    Store(L"#me/$alice", L"me", before, 46000.59);
    Store(c.chat, c.sender, L"The newest message", 46000.60, c.type);
    // The lookup takes a pointer to a string, so the names need variables.
    std::wstring alice = L"#me/$alice";
    std::wstring last = c.chat;
    mChats = {DBGetChatIdByName(&alice)};
    // Listing the same chat twice would load its rows twice.
    if (last != alice)
        mChats.push_back(DBGetChatIdByName(&last));
    CreateGrid();
    ASSERT_TRUE(ScrollBarShown());
    int lastRow = mGrid.GetRowCount() - 1;
    ASSERT_EQ(Row(lastRow)->GetFlags(), static_cast<int>(c.type));

    mGrid.SelectLastRow();
    EXPECT_EQ(Selected(), (Rows{static_cast<size_t>(lastRow)}));
    Screenshot(c.screenshot);
    // A selected row is painted in the selection fill, so the incoming fill could not be measured
    // on it.
    Unselect();
    ExpectLastRowWhole("after SelectLastRow");

    // Leaves the end first, so that the paging down afterwards has a way to go and arrives by
    // itself.
    for (int i = 0; i < 3; ++i)
        mGrid.SendMessageW(WM_VSCROLL, SB_PAGEUP, 0);
    ASSERT_LT(ScrollPosition(), ThumbAtBottom());
    // The bound ends the loop if scrolling stops short of the end; the check after it then fails
    // instead of the test hanging.
    for (int i = 0; i < 50 && ScrollPosition() < ThumbAtBottom(); ++i)
        mGrid.SendMessageW(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(ScrollPosition(), ThumbAtBottom());
    ExpectLastRowWhole("with the thumb at the bottom");

    // A shorter view makes the last position larger, so a grid that stood at the end has to scroll
    // further to stay there.
    mGrid.SetWindowPos(nullptr, 0, 0, 600, 363, SWP_NOMOVE | SWP_NOZORDER);
    ExpectLastRowWhole("after the grid grew shorter at the end");

    // A live message of the same kind, from the event thread, while the
    // view is at the end; the row before it stays selected.
    mGrid.SelectLastRow();
    HistoryRow live;
    live.body = L"A live message";
    live.senderName = c.sender;
    live.time = 1800000000;
    // A row that starts a chat needs a chat id the grid does not hold yet; the other kinds go on
    // with the last row's chat.
    live.chatId = (c.type & HistoryRowFirstOfChat) != 0 ? 777777 : Row(lastRow)->chatId;
    live.messageId = 9001;
    live.kind = static_cast<int32_t>(c.type);
    RowPtr row = mCache->CreateRow(live);
    std::thread eventThread([&] { mGrid.AddRow(row); });
    // Joined before any message is pumped, so AddRow must hand the row over without waiting for
    // this thread; waiting would block both. PumpMessages then lets the grid take the row in.
    eventThread.join();
    PumpMessages();
    // lastRow is an index, one less than the count. With the 16 stored messages it is 15, and one
    // more row makes 17.
    ASSERT_EQ(mGrid.GetRowCount(), lastRow + 2);
    ASSERT_EQ(Row(lastRow + 1)->messageId, 9001);
    ExpectLastRowWhole("after a live message at the end");
    Screenshot(std::wstring(c.screenshot) + L".Live");
}

// The test runs once for each value: the last row starts another chat, is a call, is a plain
// message, or is a plain message after one of 40 lines.
INSTANTIATE_TEST_SUITE_P(LastRowKinds, GridEndTest,
                         ::testing::Values(LastRowCase{L"GridEnd.ChatStart", L"#me/$bob", L"bob", 3, 1},
                                           LastRowCase{L"GridEnd.Call", L"#me/$alice", L"alice", 8, 1},
                                           LastRowCase{L"GridEnd.Plain", L"#me/$alice", L"alice", 2, 1},
                                           // A row taller than the row unit, first measured by the final scroll.
                                           LastRowCase{L"GridEnd.AfterLongMessage", L"#me/$alice", L"alice", 2, 40}));

TEST_F(GridWindowTest, LiveRowsThatOverflowAGridShowingEveryRowKeepTheNewestInView)
{
    FillTwoChats();
    CreateGrid();
    ASSERT_FALSE(ScrollBarShown());
    HistoryRow live;
    // Row 4 is the last row of the last chat, so the live rows go to the end of the grid.
    live.chatId = Row(4)->chatId;
    live.time = 1800000000;
    // Four rounds end with i = 3, which is incoming, after an outgoing row. Each row is delivered
    // before the next is made, so their order is fixed.
    for (int i = 0; i < 4; ++i) {
        // Outgoing and incoming in turn, so the last one's fill stands apart.
        live.senderName = i % 2 == 0 ? L"me" : L"bob";
        live.body = L"live " + std::to_wstring(i);
        live.messageId = 9001 + i;
        RowPtr row = mCache->CreateRow(live);
        std::thread eventThread([&] { mGrid.AddRow(row); });
        eventThread.join();
        PumpMessages();
    }
    // The bar was hidden before, so there was no scroll position to tell that the view stood at
    // the end; a grid that shows everything has to count as being there.
    ASSERT_TRUE(ScrollBarShown());
    EXPECT_EQ(IncomingFillAtBottom(), GridList(mGrid).GetRowHeight(mGrid.GetRowCount() - 1) - 1);
}

TEST_F(GridWindowTest, PressesKeysAndDragsSelect)
{
    FillTwoChats();
    CreateGrid();
    // y = 3 lies in the header band of row 0, which starts its chat.
    Click(100, 3);
    EXPECT_TRUE(Selected().empty()) << "a press in the header band picks no row";

    ClickRow(3);
    // Row 3 is the anchor and row 1 has the focus. Down with Shift moves the focus to 2, and the
    // Down without Shift then narrows the selection to row 3.
    ClickRow(1, MK_SHIFT);
    EXPECT_EQ(Selected(), (Rows{1, 2, 3}));
    Key(VK_SHIFT, true);
    Key(VK_DOWN);
    Key(VK_SHIFT, false);
    EXPECT_EQ(Selected(), (Rows{2, 3}));
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), (Rows{3}));

    // Ctrl presses add to row 3, which the keys left selected.
    ClickRow(0, MK_CONTROL);
    ClickRow(4, MK_CONTROL);
    EXPECT_EQ(Selected(), (Rows{0, 3, 4}));

    POINT from = InRow(1);
    POINT to = InRow(3);
    mGrid.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // A move at the press point comes first because the selection takes the first row dragged over
    // as the start; the second move then extends it from row 1 to row 3.
    mGrid.SendMessageW(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    mGrid.SendMessageW(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    mGrid.SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_EQ(Selected(), (Rows{1, 2, 3}));
}

TEST_F(GridWindowTest, CopyAndCopyTextPutTheSelectedRowsOnTheClipboard)
{
    FillTwoChats();
    CreateGrid();
    ClickRow(1);
    mGrid.SendMessageW(WM_COMMAND, ID_GRID_COPY, 0);
    // The stored sender "me" is copied as "Me". The time text is taken from the row, so the test
    // does not depend on how times are written out.
    EXPECT_EQ(ClipboardText(), L"Me, " + Row(1)->time.Text() + L":\r\nAn answer from me\r\n");

    ClickRow(2, MK_CONTROL);
    mGrid.SendMessageW(WM_COMMAND, ID_GRID_COPY, 0);
    // Two selected rows are copied in row order, one block after the other.
    EXPECT_EQ(ClipboardText(), L"Me, " + Row(1)->time.Text() + L":\r\nAn answer from me\r\n" + L"Alice, " +
                                   Row(2)->time.Text() + L":\r\nCall 00:01:05\r\n");
    mGrid.SendMessageW(WM_COMMAND, ID_GRID_COPY_TEXT, 0);
    EXPECT_EQ(ClipboardText(), L"An answer from me\r\nCall 00:01:05\r\n");
}

TEST_F(GridWindowTest, FindGoesForwardAndBackWithAndWithoutTheMask)
{
    FillTwoChats();
    CreateGrid();
    // Without a focus row the search starts with row 0 itself; later searches start beyond the
    // focus row, which is why the next one finds row 1.
    mGrid.FindNext(L"from", false);
    EXPECT_EQ(Selected(), (Rows{0}));
    mGrid.FindNext(L"from", false);
    EXPECT_EQ(Selected(), (Rows{1}));
    mGrid.FindNext(L"from", false);
    EXPECT_EQ(Selected(), (Rows{1})) << "no further match changes nothing";
    mGrid.FindPrevious(L"from", false);
    EXPECT_EQ(Selected(), (Rows{0}));

    // Without the mask "?" is an ordinary character and no row has "a?d", so row 0 stays selected.
    // With the mask it stands for any one character and matches "and" in row 4.
    mGrid.FindNext(L"a?d", false);
    EXPECT_EQ(Selected(), (Rows{0}));
    mGrid.FindNext(L"a?d", true);
    EXPECT_EQ(Selected(), (Rows{4}));
    GridList(mGrid).ClearSelection();
    // Row 4 does contain "line", so an empty result shows that the search does not wrap round to
    // the end.
    mGrid.FindPrevious(L"line", false);
    EXPECT_TRUE(Selected().empty()) << "without a focus row only row 0 is tried";
}

TEST_F(GridWindowTest, FilterKeepsChatStartsAndTheFullListFollowsChanges)
{
    FillTwoChats();
    CreateGrid();
    mGrid.Filter(L"line", false, mCache.get());
    Paint();
    // The match is the second message of its chat, and the chat's start row does not match. The
    // match is therefore shown as a start row itself, which keeps the chat's header in view.
    ASSERT_EQ(mGrid.GetRowCount(), 1);
    EXPECT_NE(nullptr, dynamic_cast<const DG_StartChatRow*>(Row(0).get())) << "its chat's start row is not shown";
    EXPECT_EQ(Row(0)->body, L"and adds a line");
    Screenshot(L"GridFilter");

    mGrid.Filter(L"from", false, mCache.get());
    ASSERT_EQ(mGrid.GetRowCount(), 2);
    int64_t chat = Row(0)->chatId;
    HistoryRow live;
    live.body = L"live, from alice";
    live.senderName = L"alice";
    live.time = 1800000000;
    live.chatId = chat;
    live.messageId = 9001;
    // The row comes while the filter is on and contains "from", so it appears in the filtered list
    // as well as in the full one checked below.
    mGrid.AddRow(mCache->CreateRow(live));
    ASSERT_EQ(mGrid.GetRowCount(), 3);
    EXPECT_EQ(Row(2)->messageId, 9001);

    mGrid.Filter(L"", false, mCache.get());
    // The five stored rows and the live one; restoring once more must not add the live row twice.
    EXPECT_EQ(mGrid.GetRowCount(), 6);
    GridList(mGrid).RestoreRows();
    ASSERT_EQ(mGrid.GetRowCount(), 6);
    // The first chat has rows 0 to 2, so its live row takes index 3 and the second chat moves down
    // to 4.
    EXPECT_EQ(Row(3)->messageId, 9001) << "the live row follows its chat in the full list";
    mGrid.Filter(L"nothing matches", false, mCache.get());
    EXPECT_EQ(mGrid.GetRowCount(), 0);
}

TEST_F(GridWindowTest, LiveRowsFollowTheirChatFromAnyThread)
{
    FillTwoChats();
    CreateGrid();
    int64_t alice = Row(0)->chatId;
    HistoryRow live;
    live.senderName = L"alice";
    live.time = 1800000000;
    live.chatId = alice;
    live.body = L"from the event thread";
    live.messageId = 7001;
    RowPtr row = mCache->CreateRow(live);
    std::thread eventThread([&] { mGrid.AddRow(row); });
    eventThread.join();
    PumpMessages();
    EXPECT_EQ(Row(3)->messageId, 7001);
}

TEST_F(GridWindowTest, DeletionWithoutConfirmationRemovesRowsMessagesAndBookmarkEntries)
{
    FillTwoChats();
    CreateGrid();
    SetAskSetting(L"0");
    ClickRow(1);
    ClickRow(4, MK_CONTROL);
    // Both ids are read before the deletion, after which the indexes mean other rows or none.
    int64_t first = Row(1)->messageId;
    int64_t second = Row(4)->messageId;
    // No dialog is expected. If one came all the same, it would be cancelled and the test would
    // fail instead of waiting for an answer.
    ModalAnswer none([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    mGrid.SendMessageW(WM_COMMAND, ID_GRID_DELETE, 0);
    EXPECT_FALSE(none.seen());
    EXPECT_EQ(mGrid.GetRowCount(), 3);
    // One message went from each chat, so the three and two stored ones become two and one.
    EXPECT_EQ(StoredRows(mChats[0]).size(), 2u);
    EXPECT_EQ(StoredRows(mChats[1]).size(), 1u);
    EXPECT_EQ(mCommander.removedFromBookmarks, (std::vector<int64_t>{first, second}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(AskSetting(), L"0");
    // The order is part of the check: the owner hears of the deletion first, then of the changed
    // history, then refreshes its status.
    EXPECT_EQ(mOwner.received, (std::vector<UINT>{UM_MESSAGES_DELETING, UM_HISTORY_CHANGED, UM_UPDATE_STATUS_TEXT}));

    mOwner.received.clear();
    ClickRow(0);
    mGrid.SendMessageW(WM_COMMAND, ID_GRID_ADD_BOOKMARK, 0);
    EXPECT_EQ(mOwner.received, (std::vector<UINT>{UM_ADD_BOOKMARK}));
}

TEST_F(GridWindowTest, BookmarkedMessagesAskAndEnterKeepsThem)
{
    FillTwoChats();
    CreateGrid();
    SetAskSetting(L"0");
    mCommander.bookmarkTitles = {L"Trip", L"Work"};
    ClickRow(2);
    HWND focused = nullptr;
    bool cancelFocused = false;
    std::wstring bookmarkLine;
    ModalAnswer answer([&](HWND dialog) {
        bookmarkLine = ModalAnswer::ControlText(dialog, IDC_REMOVE_BOOKMARKS);
        focused = GetFocus();
        cancelFocused = focused == GetDlgItem(dialog, IDCANCEL);
        KeepWindowScreenshot(dialog, L"GridDeleteConfirmation");
        // Enter on the focused button.
        PostKeyPress(focused, VK_RETURN);
    });
    mGrid.SendMessageW(WM_COMMAND, ID_GRID_DELETE, 0);
    ASSERT_TRUE(answer.seen());
    EXPECT_TRUE(cancelFocused);
    EXPECT_EQ(bookmarkLine, L"There are 2 bookmarked message(s) among the marked for deleting messages.");
    EXPECT_EQ(mGrid.GetRowCount(), 5) << "Cancel deletes nothing";
    EXPECT_EQ(StoredRows(mChats[0]).size(), 3u);
    EXPECT_TRUE(mCommander.removedFromBookmarks.empty());
    EXPECT_EQ(AskSetting(), L"0");
    EXPECT_EQ(mOwner.received, (std::vector<UINT>{UM_UPDATE_STATUS_TEXT})) << "the status is refreshed anyway";
}

TEST_F(GridWindowTest, TheConfirmationSavesTheCheckBoxWhateverTheAnswer)
{
    struct Case {
        const wchar_t* stored;
        bool uncheck;
        int button;
        bool dialog;
        bool deleted;
        const wchar_t* saved;
    };
    // In the third case no dialog comes up, and the setting is still written back in its plain
    // form, "0" for "yes". The row count goes 5, 4, 4, 3 over the three cases.
    const Case cases[] = {
        {nullptr, true, IDOK, true, true, L"0"},        // asking is on by default
        {L"1", false, IDCANCEL, true, false, L"1"},
        {L"yes", false, IDOK, false, true, L"0"},       // only "1" is true
    };
    FillTwoChats();
    CreateGrid();
    for (const Case& c : cases) {
        SetAskSetting(c.stored);
        int before = mGrid.GetRowCount();
        ClickRow(0);
        ModalAnswer answer([&](HWND dialog) {
            // Setting the check state sends no click notification, so the dialog has to read the
            // box when it closes. The state is therefore set before the button command is posted.
            if (c.uncheck)
                SendDlgItemMessageW(dialog, IDC_REMOVE_ASK_AGAIN, BM_SETCHECK, BST_UNCHECKED, 0);
            PostMessageW(dialog, WM_COMMAND, c.button, 0);
        });
        mGrid.SendMessageW(WM_COMMAND, ID_GRID_DELETE, 0);
        EXPECT_EQ(answer.seen(), c.dialog);
        EXPECT_EQ(mGrid.GetRowCount(), before - (c.deleted ? 1 : 0));
        EXPECT_EQ(AskSetting(), c.saved);
    }
}

TEST_F(GridWindowTest, TheOverlayHoldsTheWholeTextAndEscClosesIt)
{
    std::wstring longBody;
    // Each word adds 6 characters: 833 words give 4998, one more gives 5004, and the resize cuts
    // that to exactly 5000.
    for (int i = 0; longBody.size() < 5000; ++i)
        longBody += L"word" + std::to_wstring(i % 10) + L" ";
    longBody.resize(5000);
    Store(L"#me/$alice", L"alice", L"A first line", 46000.40, 3);
    Store(L"#me/$alice", L"alice", longBody, 46000.41);
    for (int i = 0; i < 20; ++i)
        Store(L"#me/$alice", L"me", L"a later line", 46000.42 + i / 1000.0);
    std::wstring alice = L"#me/$alice";
    mChats = {DBGetChatIdByName(&alice)};
    CreateGrid();
    RowPtr opened = Row(1);
    POINT at = InRow(0);
    mGrid.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    mGrid.SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // InRow would give a point near the bottom of this tall row, which can lie below the view, so
    // a point near its top is used.
    at = POINT{60, RowTop(1) + 30};
    // Windows reports a double click as press, release and then WM_LBUTTONDBLCLK, so the first
    // press comes before it here too.
    mGrid.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    mGrid.SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    mGrid.SendMessageW(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PumpMessages();
    // The same window is used for the whole test: closing and scrolling away hide it, they do not
    // destroy it.
    HWND overlay = mGrid.overlay()->window();
    ASSERT_TRUE(IsWindowVisible(overlay));
    EXPECT_TRUE(mGrid.overlay()->IsOpen());
    EXPECT_EQ(SendMessageW(overlay, WM_GETTEXTLENGTH, 0, 0), 5000);
    RECT place{};
    GetWindowRect(overlay, &place);
    // A null source window means screen coordinates, and a RECT is passed as two points so that
    // both corners are converted.
    MapWindowPoints(nullptr, mGrid, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 29);
    // From 29 on, a width of the client width less 31 ends 2 pixels before the right edge.
    EXPECT_EQ(place.right - place.left, ClientWidth() - 31);
    Screenshot(L"GridOverlay");

    // It moves with its row, and hides once no part of the row's body is in view.
    GetWindowRect(overlay, &place);
    mGrid.SendMessageW(WM_VSCROLL, SB_LINEDOWN, 0);
    RECT moved{};
    GetWindowRect(overlay, &moved);
    EXPECT_TRUE(IsWindowVisible(overlay));
    EXPECT_LT(moved.top, place.top);
    for (int i = 0; i < 200 && IsWindowVisible(overlay); ++i)
        mGrid.SendMessageW(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_FALSE(IsWindowVisible(overlay));
    // Being open and being visible are separate states: scrolled out of view the overlay is hidden
    // but open, which lets it come back with its row.
    EXPECT_TRUE(mGrid.overlay()->IsOpen());
    for (int i = 0; i < 400 && !IsWindowVisible(overlay); ++i)
        mGrid.SendMessageW(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_TRUE(IsWindowVisible(overlay)) << "back in view, it shows again";

    // Characters 0 to 5, that is "word0"; the copy must take the marked part and not the whole
    // text.
    SendMessageW(overlay, EM_SETSEL, 0, 5);
    SendMessageW(overlay, WM_COMMAND, ID_GRID_COPY, 0);
    EXPECT_EQ(ClipboardText(), longBody.substr(0, 5));

    // The last argument holds a repeat count of 1 in its low word and the scan code 1, that of
    // Esc, above it.
    SendMessageW(overlay, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(overlay));
    EXPECT_FALSE(mGrid.overlay()->IsOpen());
    EXPECT_EQ(Selected(), (Rows{1})) << "the forwarded press lands in the header band";
    // Compares the row objects, not their texts: writing the text back would have put a new row in
    // its place.
    EXPECT_EQ(Row(1), opened) << "the unchanged text is not written back";
    EXPECT_EQ(Row(1)->body.size(), 5000u);

    // Enter opens it again on the focus row, scrolled out of view meanwhile.
    for (int i = 0; i < 200 && GridList(mGrid).FirstVisibleRow() <= 2; ++i)
        mGrid.SendMessageW(WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_GT(GridList(mGrid).FirstVisibleRow(), 1u);
    Key(VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(overlay));
    EXPECT_EQ(Selected(), (Rows{1}));
    EXPECT_EQ(SendMessageW(overlay, WM_GETTEXTLENGTH, 0, 0), 5000);
    // A press elsewhere in the grid closes the overlay. It lands on row 0, so that row's text is
    // compared to see that the long text was not written there.
    Click(100, 3);
    EXPECT_FALSE(mGrid.overlay()->IsOpen());
    EXPECT_EQ(Row(0)->body, L"A first line") << "closing writes into no other row";
}

TEST_F(GridWindowTest, AnOverlaysTextReplacesItsRowsBodyOnlyWhenMoreThanItsLineBreaksDiffer)
{
    Store(L"#me/$alice", L"alice", L"A first line", 46000.40, 3);
    const int64_t id = Store(L"#me/$alice", L"alice", L"one\ntwo", 46000.41);
    std::wstring alice = L"#me/$alice";
    mChats = {DBGetChatIdByName(&alice)};
    CreateGrid();
    ASSERT_EQ(Row(1)->messageId, id);
    struct Case {
        const wchar_t* text;
        bool replaced;
    };
    const Case cases[] = {{L"one\r\ntwo", false}, {L"one\rtwo", false}, {L"one two", true}, {L"one\ntwo", true}};
    for (const Case& c : cases) {
        const RowPtr before = Row(1);
        EXPECT_EQ(GridList(mGrid).ReplaceBody(id, c.text), c.replaced) << c.text;
        EXPECT_EQ(Row(1)->body, c.replaced ? std::wstring(c.text) : before->body) << c.text;
        EXPECT_EQ(Row(1)->messageId, id);
    }
    EXPECT_FALSE(GridList(mGrid).ReplaceBody(id + 100, L"no such row"));
    EXPECT_EQ(Row(0)->body, L"A first line");
}

}  // namespace

namespace {

// Presses the keys in the context menu that this thread shows next (Esc,
// which closes it, by default).
ModalAnswer MenuKeys(std::vector<WPARAM> keys = {VK_ESCAPE})
{
    return ModalAnswer([keys](HWND menu) { PostKeyDowns(menu, keys); }, ModalWindow::Menu());
}

// Adds nothing; it gives the tests below a suite name of their own.
class GridCommandsTest : public GridWindowTest {};

TEST_F(GridCommandsTest, TheContextMenuShowsOnlyOverSelectedRows)
{
    FillTwoChats();
    CreateGrid();
    int below = RowTop(4) + GridList(mGrid).GetRowHeight(4) + 40;
    {
        ModalAnswer closer = MenuKeys();
        mGrid.SendMessageW(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, below));
        EXPECT_FALSE(closer.seen()) << "nothing selected, nothing under the cursor";
    }
    DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 3; ++i) {
        ModalAnswer closer = MenuKeys();
        POINT at = InRow(2);
        mGrid.SendMessageW(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        EXPECT_TRUE(closer.seen());
    }
    EXPECT_EQ(Selected(), (Rows{2})) << "a right press picks the row under it";
    if (gdiBefore != 0) {
        EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore) << "each menu's picture is freed";
    }
}

TEST_F(GridCommandsTest, ATallRowRaisesTheRowUnitAtOnceAndClearKeepsIt)
{
    std::wstring tall;
    // 60 lines are meant to exceed the 500 that the unit starts with; a lower row would leave the
    // unit alone and prove nothing.
    for (int i = 0; i < 60; ++i)
        tall += L"line " + std::to_wstring(i) + L"\r\n";
    Store(L"#me/$alice", L"alice", L"short", 46000.40, 3);
    Store(L"#me/$alice", L"alice", tall, 46000.41);
    std::wstring alice = L"#me/$alice";
    mChats = {DBGetChatIdByName(&alice)};
    CreateGrid();
    mGrid.SendMessageW(WM_VSCROLL, SB_LINEDOWN, 0);
    Paint();
    double unit = GridTestAccess::Scroll(mGrid).RowUnit();
    EXPECT_GT(unit, 500.0);
    // The unit takes the tall row's height itself, not a rounded or larger value.
    EXPECT_EQ(unit, GridList(mGrid).GetRowHeight(1));
    EXPECT_TRUE(ScrollBarShown());
    mGrid.Clear();
    EXPECT_EQ(GridTestAccess::Scroll(mGrid).RowUnit(), unit);
}

TEST_F(GridCommandsTest, FreeCriticalSectionOnlyReportsAnotherThreadsHold)
{
    FillTwoChats();
    CreateGrid();
    TempFolder output;
    std::wstring path = output.file(L"stdout.txt");
    long quiet = 0;
    {
        const StdoutToFile redirection(path, L"w");
        ASSERT_TRUE(redirection.redirected());
        GridList(mGrid).FreeCriticalSection();
        std::fflush(stdout);
        quiet = std::ftell(stdout);
        HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread loader([&] {
            CriticalSectionLock lock(GridTestAccess::RowLock(mGrid));
            SetEvent(held);
            WaitForSingleObject(release, 5000);
        });
        WaitForSingleObject(held, 5000);
        GridList(mGrid).FreeCriticalSection();
        SetEvent(release);
        loader.join();
        CloseHandle(held);
        CloseHandle(release);
    }
    EXPECT_EQ(quiet, 0) << "nobody held the lock: nothing is written";
    EXPECT_NE(ReadWholeFile(path).find("_DG_LIST::FreeCriticalSection()"), std::string::npos);
    EXPECT_EQ(mGrid.GetRowCount(), 5) << "the lock is usable again";
}

TEST_F(GridCommandsTest, DeleteInTheOverlaysMenuClosesItAndDeletesItsRow)
{
    FillTwoChats();
    CreateGrid();
    SetAskSetting(L"0");
    ClickRow(1);
    // Enter opens the overlay on the focus row, which the press before it set.
    Key(VK_RETURN);
    HWND overlay = mGrid.overlay()->window();
    ASSERT_TRUE(IsWindowVisible(overlay));
    int64_t opened = Row(1)->messageId;
    // Sent to the overlay and not to the grid, as its own menu would do; the overlay passes the
    // deletion on and closes.
    SendMessageW(overlay, WM_COMMAND, ID_GRID_DELETE, 0);
    PumpMessages();
    EXPECT_FALSE(mGrid.overlay()->IsOpen());
    EXPECT_FALSE(IsWindowVisible(overlay));
    EXPECT_EQ(mGrid.GetRowCount(), 4);
    EXPECT_EQ(mCommander.removedFromBookmarks, (std::vector<int64_t>{opened}));
}

TEST_F(GridCommandsTest, EnterSelectsTheFocusRowAloneSoTheOverlaysDeleteTakesOnlyIt)
{
    FillTwoChats();
    CreateGrid();
    SetAskSetting(L"0");
    ClickRow(1);
    Key(VK_SHIFT, true);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_SHIFT, false);
    ASSERT_EQ(Selected(), (Rows{1, 2, 3}));
    const int64_t focus = Row(3)->messageId;

    Key(VK_CONTROL, true);
    Key(VK_RETURN);
    Key(VK_CONTROL, false);
    EXPECT_FALSE(mGrid.overlay()->IsOpen()) << "Ctrl+Enter does nothing";
    EXPECT_EQ(Selected(), (Rows{1, 2, 3}));

    Key(VK_RETURN);
    EXPECT_EQ(Selected(), (Rows{3})) << "Enter selects like a double-click on the focus row";
    HWND overlay = mGrid.overlay()->window();
    ASSERT_TRUE(IsWindowVisible(overlay));
    {
        // "Copy", then "Delete".
        ModalAnswer chooser = MenuKeys({VK_DOWN, VK_DOWN, VK_RETURN});
        SendMessageW(overlay, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
        ASSERT_TRUE(chooser.seen());
    }
    PumpMessages();
    EXPECT_FALSE(mGrid.overlay()->IsOpen());
    RawDatabase stored(mFolder.file(L"history.db"));
    EXPECT_EQ(stored.Int("select count(*) from messages"), 4);
    EXPECT_EQ(stored.Int("select count(*) from messages where id = " + std::to_string(focus)), 0);
    EXPECT_EQ(mGrid.GetRowCount(), 4);
}

TEST_F(GridCommandsTest, LookupsForTheHistoryWindow)
{
    FillTwoChats();
    CreateGrid();
    // The row's time is written out as text and looked up again; a time that no row has gives -1.
    EXPECT_EQ(mGrid.FindRowByTime(FormatDateTime(Row(3)->time.seconds)), 3);
    EXPECT_EQ(mGrid.FindRowByTime(L"1999-01-01 00:00:00"), -1);
    EXPECT_TRUE(mGrid.ContainsAllMessages({Row(0)->messageId, Row(4)->messageId}));
    // An empty list is contained in any grid.
    EXPECT_TRUE(mGrid.ContainsAllMessages({}));
    EXPECT_FALSE(mGrid.ContainsAllMessages({Row(0)->messageId, 987654}));
    std::wstring text = L"unchanged";
    // An unknown id returns 0 and leaves the caller's text alone; a found one returns 1 and
    // replaces it.
    EXPECT_EQ(mGrid.GetMessageText(987654, text), 0);
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(mGrid.GetMessageText(Row(1)->messageId, text), 1);
    EXPECT_EQ(text, L"An answer from me");

    // Row 0's chat ends with row 2. SelectMessages then adds rows 0 and 4 to that selection.
    mGrid.SelectLastRowOfChatAt(0);
    EXPECT_EQ(Selected(), (Rows{2}));
    mGrid.SelectMessages({Row(0)->messageId, Row(4)->messageId});
    EXPECT_EQ(Selected(), (Rows{0, 2, 4}));
    EXPECT_EQ(GridList(mGrid).GetSelectedRowIds().size(), 3u);

    // From another thread the grid only takes messages to handle on its own.
    std::thread loader([&] {
        mGrid.UpdateScrollBars();
        mGrid.SelectLastRow();
    });
    // The thread ends before messages are pumped, so its calls cannot wait for the grid.
    // PumpMessages carries them out, and the last row, index 4, replaces the earlier selection.
    loader.join();
    PumpMessages();
    EXPECT_EQ(Selected(), (Rows{4}));
}

}  // namespace
