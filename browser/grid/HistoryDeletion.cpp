#include "grid/HistoryDeletion.h"

#include "grid/HistoryCache.h"
#include "grid/IHistoryView.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"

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

std::vector<int64_t> HistoryDeletion::DeleteChats(const std::vector<int64_t>& chatIds)
{
    std::vector<int64_t> deleted;
    StoreTransaction transaction;
    for (int64_t chatId : chatIds) {
        if (chatId > 0 && DBDeleteChat(chatId) == kChatDeleted)
            deleted.push_back(chatId);
    }
    if (!chatIds.empty())
        mView.RemoveChats(deleted);
    if (mCache != nullptr) {
        for (int64_t chatId : deleted)
            mCache->DeleteChatFromCache(chatId);
    }
    return deleted;
}
