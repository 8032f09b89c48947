// A real history for tests: the store library next to the test program on a
// database of the test's own, chats stored through it, and the records that
// the store takes. The records need only the store's header: the store's own
// tests build them too.
#pragma once

#include "ConvologStore.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// The members of a chat of "me" (shown as "Me") and the contacts, each shown
// under its handle.
inline ChatUserList MeAnd(std::initializer_list<std::wstring> contacts)
{
    ChatUserList members = {{L"me", L"Me"}};
    for (const std::wstring& contact : contacts)
        members.push_back({contact, contact});
    return members;
}

// The record of body sent by sender in the chat of members at time (a DATE);
// the chat is owned by its first member, or by the sender when it has none.
inline MessageRecord MessageIn(const std::wstring& chatName, ChatUserList members, const std::wstring& sender,
                               const std::wstring& body, double time, uint32_t type = MessageTypeMessage,
                               int32_t skypeId = 0)
{
    MessageRecord record;
    record.chatName = chatName;
    record.senderName = sender;
    record.body = body;
    record.chatOwner = members.empty() ? sender : members.front().name;
    record.members = std::move(members);
    record.skypeId = skypeId;
    record.time = time;
    record.type = type;
    return record;
}

// Points the binding at the store library in the program's folder and at the
// database at path, after unloading whatever was loaded; loads nothing.
void PointStoreAt(const std::wstring& dbPath);

// PointStoreAt, then loads the store on that database (created when missing).
void LoadStoreAt(const std::wstring& dbPath);

// Makes folder the home of both settings files for the process, as set-up does.
void UseSettingsFolder(const std::wstring& folder);

// A chat "#me/$<contact>;<number>" of the user "me" and the contact: count
// messages a minute apart from day (a DATE), taking turns from the contact
// and from "me", the first one opening the chat. Its chat id.
int64_t StoreChat(const std::wstring& contact, int number, int count, double day);

// The contact's message "hi" at time (a DATE) opening the chat "#me/$<contact>;1"
// of the user "me" and the contact.
void StoreFirstMessage(const std::wstring& contact, double time, int32_t skypeId = 1);
