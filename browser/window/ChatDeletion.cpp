/*
 * Deletes chats with the store in the lead: the grid and the cache drop a chat once the store has
 * reported success for its id. The caller learns from the returned ids which chats went.
 */
#include "window/ChatDeletion.h"

#include "grid/CDataGridWTL.h"
#include "grid/HistoryCache.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"

namespace {

// SQLite's result for success; a store that is not loaded answers -1.
constexpr int32_t kChatDeleted = 0;

}  // namespace

std::vector<int64_t> DeleteChatsById(const std::vector<int64_t>& chatIds, CDataGridWTL& grid, HistoryCache* cache)
{
    std::vector<int64_t> deleted;
    {
        StoreTransaction transaction;
        for (int64_t chatId : chatIds) {
            // Ids of zero or below never reach the store: given 5, 0 and 7, at most 5 and 7 come
            // back.
            if (chatId <= 0 || DBDeleteChat(chatId) != kChatDeleted)
                continue;
            grid.RemoveChat(chatId);
            if (cache != nullptr)
                cache->DeleteChatFromCache(chatId);
            deleted.push_back(chatId);
        }
    }
    if (!chatIds.empty()) {
        grid.UpdateScrollBars();
        grid.Invalidate(TRUE);
    }
    return deleted;
}
