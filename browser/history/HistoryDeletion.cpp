#include "history/HistoryDeletion.h"

#include "history/HistoryCache.h"
#include "history/IHistoryView.h"
#include "storebinding/StoreLock.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"

namespace {

// SQLite's result for success; a store that is not loaded answers -1.
constexpr int32_t kChatDeleted = 0;

}  // namespace

void HistoryDeletion::DeleteMessages(const std::vector<std::pair<int64_t, int64_t>>& messages)
{
    if (mCache != nullptr)
        mCache->RemoveMessages(messages);
    std::vector<int64_t> ids;
    ids.reserve(messages.size());
    for (const auto& message : messages)
        ids.push_back(message.second);
    StoreTransaction transaction;
    // One message at a time under the store lock, and the rows after, all in one pass.
    for (int64_t id : ids)
        DBDeleteMessage(id);
    mView.RemoveMessageRows(ids);
}

std::vector<HistoryDeletion::AskedChat> HistoryDeletion::AsTheyStand(const std::vector<int64_t>& chatIds)
{
    std::vector<AskedChat> chats;
    chats.reserve(chatIds.size());
    // One read of the file for them all: each count alone locks the file
    // anew, which costs a hundred times the count itself.
    StoreTransaction reading;
    for (int64_t chatId : chatIds)
        chats.push_back({chatId, DBGetChatMessagesCountById(chatId)});
    return chats;
}

std::vector<HistoryDeletion::AskedChat> HistoryDeletion::ChatsToClear(const std::vector<std::wstring>& contacts,
                                                                      const HistoryPeriod& period)
{
    std::vector<int64_t> held;
    for (int64_t chatId : DBGetChatsId(contacts)) {
        // The date the dates tree files the chat under.
        const int64_t date = mCache != nullptr ? mCache->GetChatDate(chatId) : DBGetChatDate(chatId);
        if (period.Holds(chatId, FormatDateTime(date)))
            held.push_back(chatId);
    }
    return AsTheyStand(held);
}

// Messages are only ever added while the question is open, so a chat that
// holds as many as it held then holds exactly those.
std::vector<int64_t> HistoryDeletion::DeleteChats(const std::vector<AskedChat>& chats)
{
    std::vector<int64_t> deleted;
    StoreTransaction transaction;
    for (const AskedChat& chat : chats) {
        // The count and the deletion under one hold of the store lock: no
        // message is recorded between them.
        StoreLock lock;
        if (chat.chatId > 0 && DBGetChatMessagesCountById(chat.chatId) == chat.messageCount &&
            DBDeleteChat(chat.chatId) == kChatDeleted)
            deleted.push_back(chat.chatId);
    }
    if (!chats.empty())
        mView.RemoveChats(deleted);
    if (mCache != nullptr) {
        for (int64_t chatId : deleted)
            mCache->DeleteChatFromCache(chatId);
    }
    return deleted;
}
