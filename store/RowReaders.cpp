/*
 * Turns the current row of a statement into history and user records, reading columns by position,
 * so a query's select list has to keep the order these callbacks expect. The list readers append
 * to what their container already holds; clearing it is up to the caller.
 */
#include "RowReaders.h"

#include "ConvologStore.h"
#include "QueryRunner.h"
#include "StoreValues.h"

namespace {

UserInfo UserFromRow(sqlite3_stmt* statement)
{
    UserInfo user;
    user.name = ColumnText(statement, 0);
    user.displayName = ColumnText(statement, 1);
    // An empty or NULL displayname falls back to the handle.
    if (user.displayName.empty())
        user.displayName = user.name;
    user.id = ColumnInt64(statement, 2);
    return user;
}

}  // namespace

void ReadHistoryRow(void* context, sqlite3_stmt* statement)
{
    HistoryRow row;
    row.senderName = ColumnText(statement, 0);
    row.body = ColumnText(statement, 1);
    row.time = VariantTimeToTime(ColumnDouble(statement, 2));
    row.chatId = ColumnInt64(statement, 3);
    row.messageId = ColumnInt64(statement, 4);
    row.skypeId = ColumnInt(statement, 5);
    // The type is tested as a bit flag; a NULL or absent type column reads as 0 and so counts as a
    // message.
    row.kind = (ColumnInt(statement, 6) & HistoryRowCall) ? HistoryRowCall : HistoryRowMessage;
    row.direction = DirectionBySender;
    static_cast<HistoryRows*>(context)->push_back(std::move(row));
}

void ReadUserRow(void* context, sqlite3_stmt* statement)
{
    static_cast<UserList*>(context)->push_back(UserFromRow(statement));
}

void ReadUserInfoRow(void* context, sqlite3_stmt* statement)
{
    *static_cast<UserInfo*>(context) = UserFromRow(statement);
}
