// One message of the message grid. The kind is fixed when the row is made:
// a plain message, a chat's first message or a call. Rows are deleted through
// DG_ROW pointers by whoever owns them (the history cache, the grid, its filter).
#pragma once

#include "grid/RowTime.h"

#include <cstdint>
#include <memory>
#include <string>

struct RowNames {
    std::wstring displayName;
    std::wstring handle;
};

// The row's flags: the first message of a chat, a call.
enum RowFlags : int {
    RowFlagFirstOfChat = 1,
    RowFlagCall = 8,
};

class DG_ROW {
public:
    DG_ROW(int flags, int direction) : mFlags(flags), mDirection(direction) {}
    virtual ~DG_ROW() = default;
    DG_ROW(const DG_ROW&) = delete;
    DG_ROW& operator=(const DG_ROW&) = delete;

    virtual int GetHeaderHeight() const { return 0; }
    virtual int GetFlags() const { return mFlags; }

    int height = 0;
    std::wstring body;
    RowNames names;
    RowTime time;
    unsigned char selected = 0;
    int64_t chatId = -1;
    int64_t messageId = -1;
    int layoutStamp = 0;

    int direction() const { return mDirection; }

private:
    int mFlags;
    int mDirection;  // 1 incoming, 0 outgoing
};

// Rows are shared, never copied, and never changed once built.
using RowPtr = std::shared_ptr<const DG_ROW>;

// The first message of a chat, shown under a band with the chat's date and
// participants.
class DG_StartChatRow : public DG_ROW {
public:
    DG_StartChatRow(int flags, int direction) : DG_ROW(flags, direction) {}
    int GetHeaderHeight() const override { return headerHeight; }

    std::wstring chatUsers;
    std::wstring headerText;
    int headerHeight = 0;
};

// A call record; it differs from a message only in how it is painted.
class DG_CallChatRow : public DG_ROW {
public:
    DG_CallChatRow(int flags, int direction) : DG_ROW(flags, direction) {}
};
