// What makes grid rows out of stored messages: the grid rebuilds the first
// rows of filtered chats through it without knowing the cache behind it.
#pragma once

#include "rows/DG_ROW.h"

#include "ConvologStore.h"

class IRowFactory {
public:
    // A grid row of a stored message.
    virtual RowPtr CreateRow(const HistoryRow& row) = 0;
    // The row rebuilt as the start of its chat (with the chat's caption), for
    // a chat whose first message is gone or hidden.
    RowPtr CreateStartRow(const DG_ROW& row);

protected:
    ~IRowFactory() = default;
};
