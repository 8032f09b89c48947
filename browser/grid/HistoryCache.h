// What the history window shows of each chat: its grid rows, its
// participants caption and its date, kept across window openings. The event
// thread feeds it with newly recorded messages. Each map has a lock of its
// own; where they nest they are taken rows, participants, dates, and the
// store lock always last. The senders' names lock is taken alone.
#pragma once

#include "grid/DG_ROW.h"
#include "grid/IRowFactory.h"
#include "grid/LoadMailbox.h"
#include "common/ThrottledUpdate.h"
#include "skype/IRecordingListener.h"
#include "util/CriticalSection.h"
#include "util/ScopedThread.h"

#include "ConvologStore.h"

#include <atlctrls.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDataGridWTL;
class DatesTreeView;
class SkypeInfo;
using ProgressBar = WTL::CProgressBarCtrl;

class HistoryCache : public IRecordingListener, public IRowFactory {
public:
    // Reads every chat's date and participants from the store.
    explicit HistoryCache(SkypeInfo* contacts);
    // Stops a running loader first.
    ~HistoryCache();
    HistoryCache(const HistoryCache&) = delete;
    HistoryCache& operator=(const HistoryCache&) = delete;

    RowPtr CreateRow(const HistoryRow& row) override;
    // A newly stored message joins its chat's cached rows. A chat that has no
    // cached rows yet keeps none: its rows, this one included, come from the
    // store when the window first asks for them, so no chat is shown cut short.
    void AddMessage(const HistoryRow& row);
    // The caption of a new chat, unless the chat has one already.
    void SetChatUsers(const std::vector<std::wstring>& handles, int64_t chatId);
    // The history window's parts that a load shows in, from the window's
    // thread; a load's display steps run on that thread.
    void AttachWindow(CDataGridWTL* grid, ProgressBar* progressBar, DatesTreeView* datesTree);
    // Stops a running loader, then lets go of the window's parts.
    void DetachWindow();
    // The signed-in user's handle, copied in before each load.
    void SetOwnHandle(const std::wstring& handle);
    // Messages that the next load selects when it ends (going to a bookmark).
    void SetPendingSelection(std::vector<int64_t> messageIds) { mPendingSelection = std::move(messageIds); }

    // Stops a running loader and makes whatever it posted meaningless; the
    // window's reload calls it before it empties the grid.
    void StopLoading();
    // Stops a running loader, then loads the chats of these contacts (all
    // contacts when empty), the newest first: the first ones at once, the
    // rest on the loader.
    void BeginLoad(const std::vector<std::wstring>& handles);
    // Shows the newest chats until they hold more than 10 messages, and hands
    // the rest, newest first, to a new loader.
    void LoadChatList(std::vector<int64_t> chatIds);
    // The chat's rows: cached, else read from the store and cached.
    std::vector<RowPtr> GetChatRows(int64_t chatId);
    // Puts one chat's rows above the rows the grid shows, with its node in
    // the dates tree and a step of the progress bar. The scrolling, the step,
    // the count and the drawing of the new nodes follow a few times a second
    // and when the load ends.
    void ShowChatRows(const std::vector<RowPtr>& rows, int64_t chatId);
    void AddChatNode(int64_t chatId);
    // A chat of the running load that the window has still to show: a message
    // recorded for it now comes with its rows and is not appended on its own.
    bool IsAwaitingDisplay(int64_t chatId) const { return mAwaiting.count(chatId) != 0; }
    // Before the window deletes these {chat id, message id} pairs: drops them
    // from the cache, and gives a chat that lost its first message a new
    // chat-start row, a new date and its dates-tree node under that date.
    void RemoveMessages(const std::vector<std::pair<int64_t, int64_t>>& pairs);
    void DeleteChatFromCache(int64_t chatId);
    // Ends a load in the window; from another thread it is posted to the
    // window's thread. Nothing to do while no window is attached.
    void FinishLoading();
    // Stops a running loader, empties the grid and forgets every row, caption
    // and date; a load it stops ends in the window as a finished one does.
    void Clear();
    // Reads all dates again, and the captions of chats that have none.
    void ReloadDatesAndParticipants();

    std::wstring GetChatUsers(int64_t chatId);
    int64_t GetChatDate(int64_t chatId);
    // The cached rows of a chat, shared; empty when none are cached.
    std::vector<RowPtr> CachedRows(int64_t chatId);
    std::wstring OwnHandle();

    // "(" display names of the members other than the user, each followed by
    // "," with the last "," turned into ")"; "()" when there is none.
    std::wstring BuildParticipantsCaption(const std::vector<std::wstring>& handles);

    // What recording tells the cache.
    void ChatCreated(int64_t chatId, const std::vector<std::wstring>& memberHandles) override;
    void MessageRecorded(const HistoryRow& row) override { AddMessage(row); }
    void StoreUnloading() override { Clear(); }
    void StoreReloaded() override { ReloadDatesAndParticipants(); }

private:
    void LoadCaptions(const std::wstring& ownHandle);
    // The one names record of a sender, made anew when the display name changed.
    SharedRowNames SenderNames(const std::wstring& handle);
    void StartLoader(std::vector<int64_t> chatIds);
    void OnChatReady(uint64_t load, int64_t chatId);
    void OnLoadDone(uint64_t load);
    // The grid at its last row, the new nodes drawn, the bar's step and the count.
    void ShowLoadState();
    void FinishOnWindowThread();
    void MoveChatDate(int64_t chatId, int64_t date);
    bool WindowAttached() const { return mGrid && mProgressBar && mDatesTree; }
    bool OnWindowThread() const { return GetCurrentThreadId() == mWindowThread; }

    std::map<int64_t, std::vector<RowPtr>> mRows;
    std::map<int64_t, std::wstring> mCaptions;
    std::map<int64_t, int64_t> mDates;
    std::map<std::wstring, SharedRowNames> mSenderNames;
    CriticalSection mRowsLock;
    CriticalSection mParticipantsLock;
    CriticalSection mDatesLock;
    CriticalSection mSenderNamesLock;
    std::wstring mOwnHandle;  // under the participants lock
    SkypeInfo* mContacts;

    // The window's thread only.
    CDataGridWTL* mGrid = nullptr;
    ProgressBar* mProgressBar = nullptr;
    DatesTreeView* mDatesTree = nullptr;
    DWORD mWindowThread = 0;
    int64_t mNodeSequence = 0;
    std::vector<int64_t> mPendingSelection;
    std::set<int64_t> mAwaiting;
    bool mLoadShown = false;  // a load shows its progress until it is finished
    int mShownChats = 0;      // of the running load
    // Ten times a second while chats come, and at the load's end.
    enum : UINT_PTR { kLoadStateTimer = 1 };
    ThrottledUpdate mLoadState{ 100, kLoadStateTimer, [this] { ShowLoadState(); } };

    // The running load's number: what the loader posts for an older load is dropped.
    std::atomic<uint64_t> mLoad{ 0 };
    LoadMailbox mMailbox;
    ScopedThread mLoader;
};
