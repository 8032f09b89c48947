// One chat as the dates tree lists it.
#pragma once

#include <cstdint>
#include <string>

struct DateRecord {
    int64_t sequence;    // the history cache's running number of the node
    std::wstring date;   // the chat's start, "%Y-%m-%d %H:%M:%S" in local time
    std::wstring caption;  // the chat's participants
    int64_t chatId;      // the chat item carries it, so a period's deletion finds exactly its chats
};
