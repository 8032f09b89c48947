// The store's one database connection.
#pragma once

#include <sqlite3.h>

#include <string>

sqlite3* Connection();

// Loads SQLite from folder and opens path; false (and no connection) when
// either fails or the file is not a database SQLite can read.
bool OpenConnection(const std::wstring& path, const std::wstring& sqliteFolder);

// Closes the connection and frees SQLite; harmless when nothing is open.
void CloseConnection();

// True while a transaction is open on the connection.
bool InTransaction();
