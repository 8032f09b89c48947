// The rows GetHistoryByChatsId gives, read with the raw SQLite API into the
// same records: the floor the store's reader is measured against.
#pragma once

#include "BenchSupport.h"
#include "StoreValues.h"

#include "ConvologStore.h"

#include <sqlite3.h>

#include <string>

// Holds one prepared statement for its whole life, so reading many chats pays for preparing the
// SQL once. The connection is borrowed and has to outlive the reader.
class DirectHistoryReader {
public:
    explicit DirectHistoryReader(sqlite3* db)
    {
        sqlite3_prepare_v2(db,
                           "select users.name, messages.body, messages.skype_timestamp, messages.chat_id, messages.id, "
                           "messages.skype_id, messages.type from messages join chats on chats.id = messages.chat_id "
                           "left join users on users.id = messages.sender_id where messages.chat_id = ? "
                           "order by messages.chat_id, messages.skype_timestamp, messages.id;",
                           -1, &mSelect, nullptr);
    }
    // Finalizing a null statement does nothing, so this also holds when the prepare failed.
    ~DirectHistoryReader() { sqlite3_finalize(mSelect); }
    DirectHistoryReader(const DirectHistoryReader&) = delete;
    DirectHistoryReader& operator=(const DirectHistoryReader&) = delete;

    HistoryRows Read(int64_t chatId)
    {
        HistoryRows history;
        sqlite3_bind_int64(mSelect, 1, chatId);
        // An error ends the loop just as the last row does, so the result then holds the rows read
        // so far.
        while (sqlite3_step(mSelect) == SQLITE_ROW) {
            HistoryRow row;
            row.senderName = Text(0);
            row.body = Text(1);
            row.time = VariantTimeToTime(sqlite3_column_double(mSelect, 2));
            row.chatId = sqlite3_column_int64(mSelect, 3);
            row.messageId = sqlite3_column_int64(mSelect, 4);
            row.skypeId = sqlite3_column_int(mSelect, 5);
            // Only the call bit of the stored type counts: 8 and 9 become a call, while 0, 2 and 3
            // become a message.
            row.kind = (sqlite3_column_int(mSelect, 6) & HistoryRowCall) ? HistoryRowCall : HistoryRowMessage;
            history.push_back(std::move(row));
        }
        // SQLite refuses to bind a new value to a statement that has been stepped and not reset,
        // so the next Read depends on this.
        sqlite3_reset(mSelect);
        // The rows belong to one chat, so only the first gets the bit; a call there goes from 8 to
        // 9.
        if (!history.empty())
            history.front().kind |= HistoryRowFirstOfChat;
        return history;
    }

private:
    std::wstring Text(int column)
    {
        // The pointer is null for an SQL NULL, such as the name of a sender the left join did not
        // find. SQLite owns the text only until the next step or reset, so it is copied into the
        // returned string.
        const void* text = sqlite3_column_text16(mSelect, column);
        return text ? static_cast<const wchar_t*>(text) : L"";
    }

    sqlite3_stmt* mSelect = nullptr;
};

struct ReadFigures {
    double seconds = 0;
    size_t rows = 0;
};

// Every chat of the file read with the raw API and SQLite's stock settings,
// whatever the library was built with: the floor of a whole load.
inline ReadFigures ReadEveryChatDirectly(const std::wstring& path)
{
    sqlite3* db = nullptr;
    sqlite3_open16(path.c_str(), &db);
    // Turns memory-mapped reading off for this connection, even if the library was built with it
    // on.
    sqlite3_exec(db, "pragma mmap_size = 0;", nullptr, nullptr, nullptr);
    ReadFigures reading;
    {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "select count(*) from chats;", -1, &count, nullptr);
        const int64_t chats = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
        sqlite3_finalize(count);
        // Starts after the file is opened and the chats are counted, so the figure covers
        // preparing the select and reading the rows.
        Stopwatch watch;
        DirectHistoryReader reader(db);
        // Takes the chat ids to run from 1 up to the count, as in a freshly generated history; an
        // id without messages adds no rows.
        for (int64_t chat = 1; chat <= chats; ++chat)
            reading.rows += reader.Read(chat).size();
        reading.seconds = watch.Seconds();
    }
    // The reader went out of scope with the block above and finalized its statement; sqlite3_close
    // returns SQLITE_BUSY while a statement is still open.
    sqlite3_close(db);
    return reading;
}
