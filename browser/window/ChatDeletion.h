// Deleting whole chats from the history: from the store, the grid and the
// history cache, each chat found by its id.
#pragma once

#include <cstdint>
#include <vector>

class CDataGridWTL;
class HistoryCache;

// In one transaction, deletes each chat from the store and then, once the
// store has deleted it, its rows from the grid and its entries from the
// cache. The ids of the chats the store deleted, in the given order; a chat
// it failed to delete stays everywhere, and with the store not loaded none goes.
std::vector<int64_t> DeleteChatsById(const std::vector<int64_t>& chatIds, CDataGridWTL& grid, HistoryCache* cache);
