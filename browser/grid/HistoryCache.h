// What the history window shows of each chat: its grid rows, its
// participants caption and its date, kept across window openings. The event
// thread feeds it with newly recorded messages. Each map has a lock of its
// own; where they nest they are taken rows, participants, dates, and the
// store lock always last. The senders' names lock is taken alone.
#pragma once

#include "grid/DG_ROW.h"
#include "skype/IRecordingListener.h"
#include "util/CriticalSection.h"

#include "ConvologStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SkypeInfo;

class HistoryCache : public IRecordingListener {
public:
    // Reads every chat's date and participants from the store.
    explicit HistoryCache(SkypeInfo* contacts);
    HistoryCache(const HistoryCache&) = delete;
    HistoryCache& operator=(const HistoryCache&) = delete;

    // A grid row of a stored message.
    RowPtr CreateRow(const HistoryRow& row);
    // A newly stored message joins its chat's cached rows. A chat that has no
    // cached rows yet keeps none: its rows, this one included, come from the
    // store when the window first asks for them, so no chat is shown cut short.
    void AddMessage(const HistoryRow& row);
    // The caption of a new chat, unless the chat has one already.
    void SetChatUsers(const std::vector<std::wstring>& handles, int64_t chatId);
    // Ends a load in the window; nothing to do while no window is attached.
    void FinishLoading();
    // Forgets every row, caption and date.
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
};
