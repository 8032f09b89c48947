// Keeping the users table in step with Skype's contacts and a chat's members.
#include "ConvologStore.h"
#include "ExportArgs.h"
#include "Lookups.h"
#include "QueryRunner.h"
#include "SkypeUserReader.h"
#include "UserRows.h"

#include <cstdio>
#include <exception>

extern "C" void WINAPI AddUsers(const UserList* users)
{
    if (!users)
        return;
    const UserList contacts = *users;
    const std::map<std::wstring, std::wstring> stored = LoadUserNames();
    ExecuteQuery(nullptr, nullptr, L"begin;");
    for (const UserInfo& contact : contacts) {
        const auto found = stored.find(contact.name);
        if (found == stored.end())
            AddOrUpdateUser(contact.name, contact.displayName);
        else if (found->second != contact.displayName)
            UpdateUserDisplayName(contact.name, contact.displayName);
    }
    ExecuteQuery(nullptr, nullptr, L"end;");
}

extern "C" int WINAPI AddChatUsers(const std::wstring* chatName, IUserCollection* users)
{
    // The Skype chat name without its day finds the newest day-chat of it.
    const int64_t chatId = FindChatIdByName(TextArg(chatName));
    if (chatId == -1 || !users)
        return -1;
    try {
        ForEachSkypeUser(*users, [chatId](const ChatUser& member) {
            AddChatUser(member.name, member.displayName, chatId);
        });
    } catch (const std::exception& error) {
        // The collection belongs to Skype; nothing it throws may cross into the core.
        std::printf("\r\n ConvologStore Exception in AddChatUsers: %s", error.what()[0] ? error.what() : "Error");
        std::fflush(stdout);
    } catch (...) {
        std::printf("\r\n ConvologStore Exception in AddChatUsers: Error");
        std::fflush(stdout);
    }
    return -1;
}
