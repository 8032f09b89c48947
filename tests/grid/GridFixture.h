// A real grid in a real frame under Xvfb, over a real store on a fresh
// database and the simulated Skype client: rows come from stored history rows
// through the history cache, as the loader makes them.
#pragma once

#include "grid/CDataGridWTL.h"
#include "history/HistoryCache.h"
#include "history/HistoryDeletion.h"
#include "panes/DatesTreeView.h"
#include "window/HistoryWindowView.h"
#include "skype/SkypeInfo.h"
#include "common/ColorAttributes.h"
#include "common/Commander.h"

#include "GridTestAccess.h"
#include "TestFiles.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records what the grid asks of the history window.
class RecordingCommander : public Commander {
public:
    void GoToChat(HTREEITEM, const std::wstring&) override {}
    bool DeleteChats(const HistoryPeriod&, std::wstring) override { return false; }
    void RemoveMessageFromBookmarks(int64_t messageId) override { removedFromBookmarks.push_back(messageId); }
    void CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds, std::vector<std::wstring>& titles) override
    {
        collectedFor = messageIds;
        titles.insert(titles.end(), bookmarkTitles.begin(), bookmarkTitles.end());
    }

    std::vector<std::wstring> bookmarkTitles;
    std::vector<int64_t> collectedFor;
    std::vector<int64_t> removedFromBookmarks;
};

// The history window's side of the custom messages: it notes which came, and
// deletes the messages the grid asks it to, as the window does.
class OwnerWindow : public ATL::CWindowImpl<OwnerWindow, ATL::CWindow, ATL::CFrameWinTraits> {
public:
    DECLARE_WND_CLASS(L"ConvologGridOwner")
    BEGIN_MSG_MAP(OwnerWindow)
        MESSAGE_RANGE_HANDLER(UM_ADD_BOOKMARK, UM_PLACE_PROGRESS_BAR, OnCustom)
    END_MSG_MAP()

    LRESULT OnCustom(UINT message, WPARAM, LPARAM lParam, BOOL&)
    {
        received.push_back(message);
        if (message == UM_MESSAGES_DELETING && deletion)
            deletion->DeleteMessages(*reinterpret_cast<const std::vector<std::pair<int64_t, int64_t>>*>(lParam));
        return 0;
    }

    std::vector<UINT> received;
    std::unique_ptr<HistoryDeletion> deletion;
};

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a message and gives its id; the chat is made with its first message.
    int64_t Store(const std::wstring& chat, const std::wstring& sender, const std::wstring& body, double time,
                  uint32_t type = 2);
    // The chat's rows as the loader reads them from the store.
    std::vector<RowPtr> StoredRows(int64_t chatId);
    // Two chats: with alice (start, incoming, outgoing, a call) and with bob.
    void FillTwoChats();
    void CreateGrid(int width = 600, int height = 400);

    void Paint();
    // A colour of the grid's picture.
    COLORREF PixelAt(int x, int y);
    // How many pixels up from the grid's bottom edge the incoming rows' fill
    // ("Incoming message") reaches, in a column left of every icon and text.
    int IncomingFillAtBottom();
    // Nothing selected, and the picture drawn again without the marks.
    void Unselect();
    std::vector<size_t> Selected();
    std::wstring ClipboardText();
    void Click(int x, int y, WPARAM keys = 0);
    void Key(WPARAM key);
    void Key(WPARAM key, bool down);
    void Screenshot(const std::wstring& name);
    // Where row i begins and ends in client pixels, as drawn.
    int RowTop(int i) { return GridList(mGrid).GetRowTop(i); }

    TempFolder mFolder;
    ISkypePtr mSkype;
    std::unique_ptr<SkypeInfo> mContacts;
    std::unique_ptr<HistoryCache> mCache;
    ColorAttributes mStyles;
    RecordingCommander mCommander;
    OwnerWindow mOwner;
    CDataGridWTL mGrid;
    std::vector<int64_t> mChats;
    // What a deletion takes out of the window, over the grid; CreateGrid
    // makes the dates tree, which stays hidden.
    DatesTreeView mDeletedDates;
    WTL::CProgressBarCtrl mNoProgress;
    HistoryWindowView mDeletionView{mGrid, mNoProgress, mDeletedDates};
};

// The test program's frame: one top-level window for every test.
HostWindow& GridHost();
