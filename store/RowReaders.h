// Row callbacks that build the store's result records.
#pragma once

#include <sqlite3.h>

// Columns: sender handle, body, skype_timestamp, chat_id, id, skype_id and,
// optionally, type. Appends a HistoryRow to a HistoryRows context.
void ReadHistoryRow(void* context, sqlite3_stmt* statement);

// Columns: name, displayname, id. Appends a UserInfo to a UserList context.
void ReadUserRow(void* context, sqlite3_stmt* statement);

// The same columns, written into one UserInfo context.
void ReadUserInfoRow(void* context, sqlite3_stmt* statement);
