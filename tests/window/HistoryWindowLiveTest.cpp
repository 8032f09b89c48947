// Messages recorded while the history window is open reach its grid however
// many rows it holds: on a real store of more than 32,000 messages, each
// recorded from the event thread, a message of a shown chat goes after that
// chat's last row and one that opens a new chat goes last with its node in the
// dates tree, and the status bar counts both.
#include "panes/DatesTreeView.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"

#include "GridTestAccess.h"
#include "HistoryOnStore.h"
#include "LiveRecording.h"
#include "LoadPostGate.h"
#include "TestHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kChats = 33;
constexpr int kChatMessages = 1000;

class HistoryWindowLiveTest : public HistoryOnStore {
protected:
    void StoreHistory() override
    {
        DBBeginTransaction();
        for (int i = 0; i < kChats; ++i)
            StoreChat(L"alice", i + 1, kChatMessages, 44000.5 + i);
        DBCommit();
    }
    bool Loading() { return IsWindowVisible(mWindow->progressBar()) != FALSE; }
    std::wstring StatusText()
    {
        wchar_t text[64] = L"";
        SendMessageW(mWindow->statusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::wstring Items(int count) { return std::to_wstring(count) + L" items in history"; }

    LoadPostGate mGate;
};

TEST_F(HistoryWindowLiveTest, MessagesRecordedPastThirtyTwoThousandRowsShowInPlaceCountedAndDated)
{
    CHistoryWindow& window = Create(L"alice");
    ASSERT_TRUE(mGate.ReleaseUntil([&] { return !Loading(); }, 60000));
    CDataGridWTL& grid = window.dataGrid();
    const int loaded = grid.GetRowCount();
    ASSERT_EQ(loaded, kChats * kChatMessages);
    ASSERT_TRUE(mGate.PumpUntil([&] { return StatusText() == Items(loaded); }));

    LiveRecording recording(window, *mContacts, *mCache);
    const std::wstring tenth = L"#me/$alice;10";
    const HistoryRow late = recording.Record(tenth, L"alice", L"a late word in the tenth chat", 44010.3);
    const HistoryRow opening = recording.Record(L"#me/$alice;new", L"alice", L"a new chat", 44100.5);
    EXPECT_TRUE(mGate.PumpUntil([&] { return StatusText() == Items(loaded + 2); })) << "the count follows";

    EXPECT_EQ(GridList(grid).FindMessage(late.messageId), 10 * kChatMessages) << "after the tenth chat's last row";
    EXPECT_EQ(GridList(grid).RowAt(10 * kChatMessages - 1)->chatId, DBGetChatIdByName(&tenth));
    EXPECT_EQ(GridList(grid).FindMessage(opening.messageId), loaded + 1) << "the new chat's row goes last";
    EXPECT_NE(window.navigation().DatesTree().FindDateItem(FormatDateTime(mCache->GetChatDate(opening.chatId)),
                                                           mCache->GetChatUsers(opening.chatId)),
              nullptr)
        << "the new chat's node";
    KeepScreenshot(L"HistoryWindowLive.PastThirtyTwoThousandRows");
}

}  // namespace
