// Small rows for the grid's plain tests: only chat, message id, body and kind.
#pragma once

#include "rows/DG_ROW.h"
#include "grid/GridRowList.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

inline RowPtr MakeRow(int64_t chatId, int64_t messageId, const std::wstring& body, int flags = 2)
{
    RowContent content;
    content.chatId = chatId;
    content.messageId = messageId;
    content.body = body;
    return std::make_shared<DG_ROW>(flags, 1, std::move(content));
}

// A chat's rows: its first one opens the chat.
inline std::vector<RowPtr> MakeChat(int64_t chatId, int64_t firstMessageId, const std::vector<std::wstring>& bodies)
{
    std::vector<RowPtr> rows;
    for (size_t i = 0; i < bodies.size(); ++i)
        rows.push_back(MakeRow(chatId, firstMessageId + static_cast<int64_t>(i), bodies[i], i == 0 ? 3 : 2));
    return rows;
}

// Takes out the rows shown at these indices, by their message ids, as the
// grid's removals do.
inline GridRowList::Removal RemoveShown(GridRowList& list, const std::vector<size_t>& shownIndices)
{
    std::vector<int64_t> ids;
    for (size_t i : shownIndices)
        ids.push_back(list.Row(i)->messageId);
    return list.RemoveWhere([&](const DG_ROW& row) { return std::find(ids.begin(), ids.end(), row.messageId) != ids.end(); });
}
