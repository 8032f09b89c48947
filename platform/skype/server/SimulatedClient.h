// The Skype client this machine does not have, one per process: the signed-in
// user, contacts, groups, chats with their stored messages, conferences, the
// commands it was sent, its per-user folder, and the attachment of every
// Skype object. Every member takes the client's lock; Skype objects on any
// thread and the driver share it.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ClientData.h"
#include "SkypeEvent.h"

namespace SkypeServer {

enum class AttachPolicy { Accept, Refuse, Ask };

class SimulatedClient {
public:
    static SimulatedClient& Instance();

    // Skype objects.
    void Register(ClientSession* session);
    void Unregister(ClientSession* session);
    LONG Attach(ClientSession* session);
    LONG AttachmentStatus(ClientSession* session);
    bool AnySessionAttached();

    // Data, as copies.
    UserData CurrentUser();
    std::vector<UserData> Contacts();
    std::vector<GroupData> Groups();
    std::vector<std::wstring> ChatNames();
    // Only the messages, copied once: the members are read on their own.
    bool FindChatMessages(const std::wstring& name, std::vector<MessageData>& messages);
    // Only the members: a chat's messages grow with every live message.
    bool FindChatMembers(const std::wstring& name, std::vector<std::wstring>& memberHandles);
    std::vector<UserData> UsersOf(const std::vector<std::wstring>& handles);
    std::vector<ConferenceData> Conferences();
    bool FindMenuItem(const std::wstring& id, MenuItemData& item);
    void ExecuteCommand(const std::wstring& text);

    // The failures the driver asked for, by operation name.
    void FailOperation(const std::wstring& operation, const std::wstring& text);
    void ClearFailures();
    bool FindFailure(const std::wstring& operation, std::wstring& text);
    // Without the lock: most runs ask for no failure, and every read asks.
    bool HasFailures() const { return m_hasFailures; }

    // Set-up by the driver and the scenario.
    void Reset();
    void SetCurrentUser(const UserData& user);
    void AddContact(const UserData& user);
    void AddGroup(const GroupData& group);
    void AddChat(const ChatData& chat);
    // Adds the message to its chat (creating the chat when missing) unless a
    // message with its id is there already.
    void StoreMessage(const std::wstring& chatName, const MessageData& message);
    void StoreMessages(const std::wstring& chatName, const std::vector<MessageData>& messages);
    bool FindMessage(const std::wstring& chatName, long id, MessageData& message);
    void SetChatMembers(const std::wstring& chatName, const std::vector<std::wstring>& handles);
    void AddConferenceCall(const CallData& call);
    void SetConfigXml(const std::wstring* content);
    void SetAttachPolicy(AttachPolicy policy);

    void Start();
    void Stop();
    bool IsRunning();
    // Answers the Skype objects that wait for the user's permission.
    void AnswerAttachment(bool accept);
    // Queues an event for every attached Skype object.
    void Broadcast(const SkypeEvent& event);

    std::vector<std::wstring> Commands();
    void ClearCommands();
    std::wstring ProfileFolder();

private:
    SimulatedClient();

    // The chat of that name, or null; the caller holds the lock.
    ChatData* ChatNamed(const std::wstring& name);
    ChatData& ChatNamedOrNew(const std::wstring& name);
    void StoreMessageLocked(ChatData& chat, const MessageData& message);

    void SetStatus(ClientSession* session, LONG status);
    void WriteProfileFolder();

    std::recursive_mutex m_lock;
    std::map<ClientSession*, LONG> m_sessions;
    bool m_running = false;
    AttachPolicy m_policy = AttachPolicy::Accept;
    UserData m_currentUser;
    std::vector<UserData> m_contacts;
    std::vector<GroupData> m_groups;
    std::vector<ChatData> m_chats;
    // Chat name to its place in m_chats, which only grows until Reset.
    std::map<std::wstring, size_t> m_chatIndex;
    std::vector<ConferenceData> m_conferences;
    std::vector<MenuItemData> m_menuItems;
    std::vector<std::wstring> m_commands;
    std::map<std::wstring, std::wstring> m_failures;
    std::atomic<bool> m_hasFailures{false};
    bool m_hasConfigXml = true;
    std::wstring m_configXml;
};

}  // namespace SkypeServer
