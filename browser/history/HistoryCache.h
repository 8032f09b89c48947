// What the history window shows of each chat: its grid rows, its
// participants caption and its date, kept across window openings. The event
// thread feeds it with newly recorded messages; its loader reads chats in the
// background, and what a load shows goes to the window through a view, which
// it tells only after it has left its own locks.
//
// Each map has a lock of its own. In the lock order (README.md, "Lock
// order") the rows lock stands before the grid's row lock, the participants,
// dates and sender-names locks after it, in that order, and the contact
// directory's and the store lock after them all. A store call made under
// them may wait out a move of the history file, which takes none of them.
#pragma once

#include "history/HistoryLoader.h"
#include "rows/DG_ROW.h"
#include "rows/IRowFactory.h"
#include "skype/IHistoryCache.h"
#include "util/CriticalSection.h"
#include "common/DateRecord.h"

#include "ConvologStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class IHistoryView;
class SkypeInfo;

class HistoryCache : public IHistoryCache, public IRowFactory {
public:
    // Reads every chat's date and participants from the store.
    explicit HistoryCache(SkypeInfo* contacts);
    // Stops a running loader first.
    ~HistoryCache() override;
    HistoryCache(const HistoryCache&) = delete;
    HistoryCache& operator=(const HistoryCache&) = delete;

    RowPtr CreateRow(const HistoryRow& row) override;
    // A newly stored message joins its chat's cached rows. A chat that has no
    // cached rows yet keeps none: its rows, this one included, come from the
    // store when the window first asks for them, so no chat is shown cut short.
    void AddMessage(const HistoryRow& row);
    // The caption of a new chat, unless the chat has one already.
    void SetChatUsers(const std::vector<std::wstring>& handles, int64_t chatId);
    // The history window's view that a load shows in, from the window's
    // thread; a load's display steps run on that thread.
    void AttachWindow(IHistoryView* view);
    // Stops a running loader, then lets go of the view.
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
    // The chat's rows: cached, else read from the store and cached when there are any.
    std::vector<RowPtr> GetChatRows(int64_t chatId);
    // Puts one chat's rows above the rows the window shows, with its node in
    // the dates tree and a step of the progress.
    void ShowChatRows(const std::vector<RowPtr>& rows, int64_t chatId);
    void AddChatNode(int64_t chatId);
    // A chat of the running load that the window has still to show: a message
    // recorded for it now comes with its rows and is not appended on its own.
    bool IsAwaitingDisplay(int64_t chatId) const { return mLoader.IsAwaiting(chatId); }
    // A message recorded while the window is open, on the window's thread:
    // its row is appended, and the node of the chat it opened goes first,
    // unless the window shows it already (a load read its chat after it was
    // stored, also when the filter hides it) or the running load still
    // brings it with its chat's rows. True when the row was appended.
    bool ShowRecordedMessage(const HistoryRow& row, bool chatExisted);
    // Before the window deletes these {chat id, message id} pairs: drops them
    // from the cache, and gives a chat that lost its first message a new
    // chat-start row, a new date and its dates-tree node under that date.
    void RemoveMessages(const std::vector<std::pair<int64_t, int64_t>>& pairs);
    void DeleteChatFromCache(int64_t chatId);
    // Ends a load in the window; from another thread (a new chat recorded)
    // it is posted to the window's thread, and ends no load whose loader
    // still runs. Nothing to do while no window is attached.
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
    void MessageRecorded(const RecordedMessage& message) override { AddMessage(message.row); }
    void StoreUnloading() override { Clear(); }
    void StoreReloaded() override { ReloadDatesAndParticipants(); }

private:
    std::vector<RowPtr> CreateChatRows(HistoryRows stored);
    RowPtr BuildRow(HistoryRow&& row, const std::wstring& ownHandle, SharedRowNames names);
    void LoadCaptions(const std::wstring& ownHandle);
    // The one names record of a sender, made anew when the display name changed.
    SharedRowNames SenderNames(const std::wstring& handle);
    // The next node of the dates tree for the chat; none for a chat without
    // a date or a caption.
    std::optional<DateRecord> NextChatNode(int64_t chatId);
    void FinishOnWindowThread();
    void MoveChatDate(int64_t chatId, int64_t date);

    // What a deletion has still to tell the view once the locks are left.
    struct EmptiedChat {
        int64_t date;
        std::wstring caption;
    };
    struct RestartedChat {
        int64_t chatId;
        int64_t oldMessageId;
        int64_t start;  // the new first row's time, the chat's new date
        RowPtr row;
    };
    // Under the rows lock: the messages leave their chats' cached rows; the
    // chats that lost their first row.
    std::set<int64_t> EraseMessages(const std::vector<std::pair<int64_t, int64_t>>& pairs);
    // Under the rows lock: the chats left without rows are forgotten, with
    // their dates and captions.
    std::vector<EmptiedChat> ForgetEmptiedChats(const std::vector<std::pair<int64_t, int64_t>>& pairs);
    // Under the rows lock: each of these chats that still has rows starts
    // with a new chat-start row.
    std::vector<RestartedChat> RestartChats(const std::set<int64_t>& chatIds);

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
    IHistoryView* mView = nullptr;
    int64_t mNodeSequence = 0;
    std::vector<int64_t> mPendingSelection;
    bool mLoadShown = false;  // a load shows its progress until it is finished

    HistoryLoader mLoader;
};
