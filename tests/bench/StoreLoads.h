// The store's import-sized and history-sized loads, each timed against direct
// use of the SQLite API on the same data in the same run.
#pragma once

// 100,000 InsertMessage calls over 1,000 chats and 50 users in one transaction.
void BenchmarkImportWriting();

// GetHistoryByChatsId over a chat of 100,000 messages.
void BenchmarkHistoryReading();
