// Deleting whole chats from the history: from the store, the grid and the
// history cache, each chat found by its id.
#pragma once

#include <cstdint>
#include <vector>

class CDataGridWTL;
class HistoryCache;

// In one transaction, deletes each chat from the store and then, once the
// store has deleted it, its rows from the grid and its entries from the
// cache. True when every chat was deleted; with the store not loaded nothing
// is deleted and nothing leaves the grid.
bool DeleteChatsById(const std::vector<int64_t>& chatIds, CDataGridWTL& grid, HistoryCache* cache);
