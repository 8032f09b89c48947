#include "rows/IRowFactory.h"

RowPtr IRowFactory::CreateStartRow(const DG_ROW& row)
{
    HistoryRow start;
    start.body = row.body;
    start.senderName = row.names().handle;
    start.time = row.time.seconds;
    start.chatId = row.chatId;
    start.messageId = row.messageId;
    start.skypeId = 0;
    start.kind = row.GetFlags() | HistoryRowFirstOfChat;
    start.direction = DirectionBySender;
    return CreateRow(start);
}
