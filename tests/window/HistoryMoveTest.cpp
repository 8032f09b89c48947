// The history window while its history moves to another folder through the
// settings dialog: the loader's reads wait for the move and go on with the
// file where it lies afterwards.
#include "storebinding/StoreWrappers.h"
#include "util/FileMoves.h"
#include "util/MessageBoxes.h"

#include "GridTestAccess.h"
#include "HistoryOnStore.h"
#include "ModalAnswer.h"
#include "TestHistory.h"
#include "WindowWaits.h"
#include "DialogsResources.h"
#include "WindowResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kLoaderChats = 1500;

// The page of the settings dialog that holds the control.
HWND PageWith(HWND dialog, int control)
{
    for (HWND page = GetWindow(dialog, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        if (GetDlgItem(page, control))
            return page;
    return nullptr;
}

class HistoryMoveTest : public HistoryOnStore {
protected:
    // The newest chat fills the first part of a load; so many follow on the
    // loader that it is still reading them when the move begins.
    void StoreHistory() override
    {
        DBBeginTransaction();
        for (int i = 0; i < kLoaderChats; ++i)
            StoreChat(L"alice", i + 1, 2, 40000.5 + i);
        StoreChat(L"alice", kLoaderChats + 1, 12, 40000.5 + kLoaderChats);
        StoreChat(L"bob", 1, 2, 44050.5);
        DBCommit();
    }
    // Every message of the contact as the store holds it, in the grid's order.
    static std::vector<int64_t> StoredMessages(const std::wstring& contact)
    {
        std::vector<int64_t> ids;
        for (int64_t chat : DBGetChatsId({ contact }))
            for (const HistoryRow& row : DBGetHistoryByChatsId(chat))
                ids.push_back(row.messageId);
        return ids;
    }
    std::vector<int64_t> ShownMessages()
    {
        CDataGridWTL& grid = mWindow->dataGrid();
        std::vector<int64_t> ids;
        for (int i = 0; i < grid.GetRowCount(); ++i)
            ids.push_back(GridList(grid).RowAt(i)->messageId);
        return ids;
    }
    bool Loading() { return IsWindowVisible(mWindow->progressBar()) != FALSE; }
};

TEST_F(HistoryMoveTest, ALoadRunningAcrossAFailedMoveShowsEveryChat)
{
    const std::vector<int64_t> alice = StoredMessages(L"alice");
    ASSERT_EQ(alice.size(), 2u * kLoaderChats + 12);
    Create(L"bob");
    ASSERT_TRUE(WaitPumping([&] { return !Loading(); }, 10000));

    // A slow disk on which the move fails in the end.
    ScopedFileMoveHandler failingDisk([](const std::wstring&, const std::wstring&) {
        Sleep(1500);
        return false;
    });
    std::vector<std::wstring> told;
    ScopedMessageBoxHandler boxes([&](HWND, const std::wstring& text, const std::wstring&, UINT) {
        told.push_back(text);
        return IDOK;
    });
    TempFolder target;
    const std::wstring folder = target.path() + L"Moved";
    // Alice chosen, and "OK" pressed at once: the loader reads her chats while the history moves.
    ModalAnswer answer(
        [&](HWND dialog) {
            SetDlgItemTextW(PageWith(dialog, IDC_DB_FOLDER), IDC_DB_FOLDER, folder.c_str());
            mWindow->navigation().SelectUsers(mContacts->GetTreeKeys({ L"alice" }));
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        ModalWindow::Dialog(L"Options"));
    ::PostMessageW(*mWindow, WM_COMMAND, ID_OPTIONS, 0);
    ASSERT_TRUE(WaitPumping([&] { return answer.seen() && !FindProcessWindow(L"#32770", L"Options"); }, 30000));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(L"Could not move database file", 0), 0u);

    ASSERT_TRUE(WaitPumping([&] { return !Loading(); }, 30000));
    EXPECT_EQ(ShownMessages().size(), alice.size()) << "no chat read while the history moved is left out";
    EXPECT_EQ(ShownMessages(), alice);
    KeepScreenshot(L"HistoryMove.LoadAcrossAFailedMove");
}

}  // namespace
