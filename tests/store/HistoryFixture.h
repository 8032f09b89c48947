// A new database and the records the writers take, for the tests of the
// writing, deleting and reading exports.
#pragma once

#include "RawDatabase.h"
#include "StoreFixture.h"

#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "LocalTimes.h"
#include "TestHistory.h"



// Today's local date at the given time of day, moved by whole days.
inline double OleDateOfDay(int daysFromToday, int hour = 12, int minute = 0)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return OleDate(now.wYear, now.wMonth, now.wDay, hour, minute) + daysFromToday;
}

inline MessageRecord Message(const std::wstring& chatName, const std::wstring& sender, const std::wstring& body,
                             int32_t skypeId, double time, ChatUserList members = {},
                             uint32_t type = MessageTypeMessage)
{
    MessageRecord record = MessageIn(chatName, std::move(members), sender, body, time, type, skypeId);
    record.senderDisplayName = sender + L" (as Skype shows it)";
    return record;
}

// A double as an SQL literal that reads back as the same double.
inline std::string Sql(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class HistoryFixture : public StoreFixture {
protected:
    void SetUp() override { ASSERT_EQ(0, Create()); }

    int64_t Insert(const MessageRecord& record) { return InsertMessage(&record); }

    // Inserts a message and returns its id, failing the test when none comes back.
    int64_t Store(const std::wstring& chatName, const std::wstring& sender, int32_t skypeId, double time,
                  ChatUserList members = {}, uint32_t type = MessageTypeMessage)
    {
        const int64_t id = Insert(Message(chatName, sender, L"message " + std::to_wstring(skypeId), skypeId, time,
                                          std::move(members), type));
        EXPECT_GT(id, 0);
        return id;
    }

    int64_t ChatId(const std::wstring& name)
    {
        return raw().Int("select id from chats where name = '" + Narrow(name) + "';");
    }

    std::wstring IdText(int64_t id) { return std::to_wstring(id); }

    // Direct access to the file, opened on first use.
    RawDatabase& raw()
    {
        if (!mRaw)
            mRaw = std::make_unique<RawDatabase>(mDbPath);
        return *mRaw;
    }

    // Changes the schema from outside. The store's legacy prepared statements
    // report the first run after such a change as an error (SQLITE_SCHEMA), so
    // one throwaway statement lets the store see the new schema before the
    // statement under test.
    void ChangeSchema(const std::string& sql)
    {
        raw().Exec(sql);
        IsBaseEmpty();
    }

    void TearDown() override
    {
        mRaw.reset();
        StoreFixture::TearDown();
    }

    const ChatUserList kAliceAndBob = {{L"alice", L"Alice A."}, {L"bob", L"Bob B."}};

private:
    std::unique_ptr<RawDatabase> mRaw;
};
