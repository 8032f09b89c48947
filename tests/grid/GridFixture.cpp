#include "GridFixture.h"

#include "common/ChildWindowStyle.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/TextConversions.h"

#include "MemoryIniFile.h"
#include "Screenshot.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestHistory.h"

HostWindow& GridHost()
{
    static HostWindow host(640, 480);
    return host;
}

void GridFixture::SetUp()
{
    StartSimulatedClient();
    SkypeDriver_AddContact(L"alice", L"Alice Liddell", L"Alice");
    SkypeDriver_AddContact(L"bob", L"Bob Builder", L"Bob");
    LoadStoreAt(mFolder.file(L"history.db"));
    // The delete confirmation's setting lives in this test's folder.
    UseSettingsFolder(mFolder.path());

    mSkype = AttachSimulatedSkype();
    ASSERT_NE(nullptr, mSkype);

    MemoryIniFile noSettings;
    mStyles.Load(&noSettings);
}

void GridFixture::TearDown()
{
    if (HasFailure() && mGrid.IsWindow()) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        Screenshot(std::wstring(name.begin(), name.end()));
    }
    if (mGrid.IsWindow())
        mGrid.DestroyWindow();
    if (mOwner.IsWindow())
        mOwner.DestroyWindow();
    if (mDeletedDates.IsWindow())
        mDeletedDates.DestroyWindow();
    mCache.reset();
    mContacts.reset();
    mSkype = nullptr;
    UnLoadConvologStore();
    StopSimulatedClient();
}

int64_t GridFixture::Store(const std::wstring& chat, const std::wstring& sender, const std::wstring& body,
                           double time, uint32_t type)
{
    const MessageRecord record = MessageIn(chat, MeAnd({chat.substr(5)}), sender, body, time, type);
    return DBInsertMessage(&record);
}

std::vector<RowPtr> GridFixture::StoredRows(int64_t chatId)
{
    HistoryRows stored = DBGetHistoryByChatsId(chatId);
    std::vector<RowPtr> rows;
    for (const HistoryRow& row : stored)
        rows.push_back(mCache->CreateRow(row));
    return rows;
}

void GridFixture::FillTwoChats()
{
    Store(L"#me/$alice", L"alice", L"Hello from Alice", 46000.40, 3);
    Store(L"#me/$alice", L"me", L"An answer from me", 46000.41);
    Store(L"#me/$alice", L"alice", L"Call 00:01:05", 46000.42, 8);
    Store(L"#me/$bob", L"bob", L"Bob opens his chat", 46000.50, 3);
    Store(L"#me/$bob", L"bob", L"and adds a line", 46000.51);
    mContacts = std::make_unique<SkypeInfo>(mSkype);
    mCache = std::make_unique<HistoryCache>(mContacts.get());
    std::wstring alice = L"#me/$alice";
    std::wstring bob = L"#me/$bob";
    mChats = {DBGetChatIdByName(&alice), DBGetChatIdByName(&bob)};
}

void GridFixture::CreateGrid(int width, int height)
{
    if (!mCache) {
        mContacts = std::make_unique<SkypeInfo>(mSkype);
        mCache = std::make_unique<HistoryCache>(mContacts.get());
    }
    mOwner.Create(nullptr, nullptr, L"owner", WS_POPUP);
    mDeletedDates.Create(GridHost(), nullptr, nullptr, WS_CHILD);
    mDeletedDates.InitTree();
    mOwner.deletion = std::make_unique<HistoryDeletion>(mDeletionView, mCache.get());
    mGrid.SetOwnerWindow(mOwner);
    mGrid.SetCommander(&mCommander);
    mGrid.SetColorAttributes(&mStyles);
    RECT place{0, 0, width, height};
    mGrid.Create(GridHost(), place, nullptr, kChildWindowStyle, WS_EX_CLIENTEDGE);
    std::vector<RowPtr> rows;
    for (auto chat = mChats.rbegin(); chat != mChats.rend(); ++chat)
        GridList(mGrid).InsertRows(StoredRows(*chat));
    mGrid.UpdateScrollBars();
    Paint();
}

void GridFixture::Paint()
{
    mGrid.Invalidate(TRUE);
    mGrid.UpdateWindow();
    // Handling the posted messages can make parts of the window invalid again, hence the second
    // UpdateWindow after it.
    PumpMessages();
    mGrid.UpdateWindow();
}

COLORREF GridFixture::PixelAt(int x, int y)
{
    Paint();
    return GetPixel(GridList(mGrid).pictureDC(), x, y);
}

int GridFixture::IncomingFillAtBottom()
{
    const COLORREF incomingFill = 0xF3F3F3;
    Paint();
    int bottom = GridList(mGrid).ClientHeight() - 1;
    int run = 0;
    // Counts from the bottom row upwards: with a client height of 400 it starts at y = 399, and a
    // fill that ends above y = 390 gives 9 or more. The result is 0 when the bottom pixel has
    // another colour and at most the full height.
    while (run <= bottom && GetPixel(GridList(mGrid).pictureDC(), 2, bottom - run) == incomingFill)
        ++run;
    return run;
}

void GridFixture::Unselect()
{
    GridList(mGrid).ClearSelection();
    mGrid.SendMessageW(UM_GRID_DIRTY, 0, 0);
}

std::vector<size_t> GridFixture::Selected()
{
    CriticalSectionLock lock(GridTestAccess::RowLock(mGrid));
    return GridTestAccess::Selection(mGrid).SelectedRows();
}

std::wstring GridFixture::ClipboardText()
{
    std::wstring text;
    // A clipboard that cannot be opened gives a text of its own, so a test does not take it for an
    // empty one, which is what missing Unicode text gives.
    if (!OpenClipboard(nullptr))
        return L"<no clipboard>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void GridFixture::Click(int x, int y, WPARAM keys)
{
    // As with a real mouse, the button's own flag is set while it goes down and no longer when it
    // comes up.
    mGrid.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    mGrid.SendMessageW(WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    PumpMessages();
}

void GridFixture::Key(WPARAM key, bool down)
{
    // The 1 is the repeat count in the low word of lParam.
    mGrid.SendMessageW(down ? WM_KEYDOWN : WM_KEYUP, key, 1);
    PumpMessages();
}

void GridFixture::Key(WPARAM key)
{
    Key(key, true);
    Key(key, false);
}

void GridFixture::Screenshot(const std::wstring& name)
{
    Paint();
    SaveWindowScreenshot(GridHost(), ScreenshotPath(name));
}
