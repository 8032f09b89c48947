// The store's import-sized and history-sized loads, each timed against direct
// use of the SQLite API on the same data in the same run.
#pragma once

// 100,000 InsertMessage calls over 1,000 chats and 50 users in one transaction.
void BenchmarkImportWriting();

// GetHistoryByChatsId over a chat of 100,000 messages.
void BenchmarkHistoryReading();

// Every chat read through GetHistoryByChatsId on histories of two shapes and
// two sizes, each laid out contiguous, live and extreme, beside direct SQLite
// with its stock settings; the files are built once and kept.
void BenchmarkLayoutReading();
