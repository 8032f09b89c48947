/*
 * Keeps the state of one simulated client for the whole process: its users, chats, calls, menu
 * items and recorded commands, and the attachment status of each registered session. Skype objects
 * register a session and ask to attach; the driver side changes the data, starts and stops the
 * client and broadcasts events, which land in the sessions' queues. One recursive mutex guards it
 * all, and lists are handed out as copies, so callers can use them after the lock is released. The
 * helpers that take no lock themselves rely on their caller holding it.
 */
#include "SimulatedClient.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <sstream>

#include "SkypeApi.h"

namespace SkypeServer {

namespace {

// What Reset puts in place, so a client that is given no other configuration still writes a
// config.xml at its start.
const wchar_t kDefaultConfigXml[] =
    L"<?xml version=\"1.0\"?>\r\n<config version=\"1.0\">\r\n<AutoLoadPM>1</AutoLoadPM>\r\n</config>\r\n";

// Owns a file handle for one scope. It tests for INVALID_HANDLE_VALUE because that, not null, is
// what CreateFileW returns on failure.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

void WriteUtf8File(const std::wstring& path, const std::wstring& content)
{
    // The first call only measures and the second converts. The length is passed explicitly, so no
    // terminator is counted or written to the file.
    int size = WideCharToMultiByte(CP_UTF8, 0, content.c_str(), static_cast<int>(content.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, content.c_str(), static_cast<int>(content.size()), bytes.data(), size, nullptr, nullptr);
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file.Get() != INVALID_HANDLE_VALUE)
        WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Creates every missing level of a folder path that ends in "\".
void CreateFolders(const std::wstring& folder)
{
    // The search begins at 3 to pass over the drive: "C:\a\b\" creates "C:\a" and then "C:\a\b". A
    // level that exists already makes CreateDirectoryW fail, which is ignored. Text after the last
    // backslash would not be created, hence the need for a closing one.
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
}

// The client's per-user folder name: a character a folder name cannot hold
// becomes "#" and its two lower-case hex digits.
std::wstring FolderNameOf(const std::wstring& handle)
{
    std::wstring name;
    for (wchar_t c : handle) {
        // For example, ":" is hex 3a, so "live:bob" becomes "live#3abob".
        if (c >= 32 && !wcschr(L"<>:\"|?*", c)) {
            name += c;
            continue;
        }
        // Room for "#", two digits and the terminator.
        wchar_t escaped[4];
        swprintf(escaped, 4, L"#%02x", static_cast<unsigned>(c));
        name += escaped;
    }
    return name;
}

std::vector<std::wstring> SplitWords(const std::wstring& text)
{
    std::wistringstream stream(text);
    std::vector<std::wstring> words;
    for (std::wstring word; stream >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

SimulatedClient::SimulatedClient()
{
    Reset();
}

SimulatedClient& SimulatedClient::Instance()
{
    static SimulatedClient client;
    return client;
}

// A new session starts as unknown and hears nothing yet. The map keeps the bare pointer, and later
// status changes and broadcasts call through it, so a session must unregister before it is
// destroyed.
void SimulatedClient::Register(ClientSession* session)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_sessions[session] = skypeAttachUnknown;
}

void SimulatedClient::Unregister(ClientSession* session)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_sessions.erase(session);
}

// Returns the status reached at once, while SetStatus queues an event if it is a change. Under the
// asking policy the session stays pending until AnswerAttachment. Call Register first: setting a
// status would otherwise add the session to the map.
LONG SimulatedClient::Attach(ClientSession* session)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_running)
        SetStatus(session, skypeAttachNotAvailable);
    else if (m_policy == AttachPolicy::Accept)
        SetStatus(session, skypeAttachSuccess);
    else if (m_policy == AttachPolicy::Refuse)
        SetStatus(session, skypeAttachRefused);
    else
        SetStatus(session, skypeAttachPendingAuthorization);
    return m_sessions[session];
}

LONG SimulatedClient::AttachmentStatus(ClientSession* session)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Looks up with find, since operator[] would add an unknown session as a side effect.
    auto found = m_sessions.find(session);
    return found == m_sessions.end() ? skypeAttachUnknown : found->second;
}

bool SimulatedClient::AnySessionAttached()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& [session, status] : m_sessions)
        if (status == skypeAttachSuccess)
            return true;
    return false;
}

// Reported to the Skype object only when the status changes, as the client
// reports transitions.
void SimulatedClient::SetStatus(ClientSession* session, LONG status)
{
    // A reference into the map, so the assignment below updates the entry itself. The loops in
    // Start, Stop and AnswerAttachment call this while walking the map; that works because their
    // sessions are in it already and nothing is inserted.
    LONG& current = m_sessions[session];
    if (current == status)
        return;
    current = status;
    session->Queue(SkypeEvent{skypeEventAttachmentStatus, {_variant_t(status)}});
}

UserData SimulatedClient::CurrentUser()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_currentUser;
}

std::vector<UserData> SimulatedClient::Contacts()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_contacts;
}

std::vector<GroupData> SimulatedClient::Groups()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_groups;
}

std::vector<std::wstring> SimulatedClient::ChatNames()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<std::wstring> names;
    names.reserve(m_chats.size());
    for (const ChatData& chat : m_chats)
        names.push_back(chat.name);
    return names;
}

// Goes through the index from name to position instead of scanning the chats. Takes no lock: the
// caller must hold it, and should not use the pointer after releasing it or after another chat is
// added.
ChatData* SimulatedClient::ChatNamed(const std::wstring& name)
{
    auto found = m_chatIndex.find(name);
    return found == m_chatIndex.end() ? nullptr : &m_chats[found->second];
}

ChatData& SimulatedClient::ChatNamedOrNew(const std::wstring& name)
{
    if (ChatData* chat = ChatNamed(name))
        return *chat;
    // The size before the insertion is the position the new chat gets: with two chats present it
    // is 2. Positions stay right because chats are only appended, or cleared together with the
    // index; removing a single one would shift those behind it.
    m_chatIndex[name] = m_chats.size();
    return *m_chats.insert(m_chats.end(), ChatData{name, {}, {}, {}});
}

// False means that no such chat exists, and messages is then left as it was; a chat without
// messages gives true and an empty list.
bool SimulatedClient::FindChatMessages(const std::wstring& name, std::vector<MessageData>& messages)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const ChatData* found = ChatNamed(name);
    if (found)
        messages = found->messages;
    return found != nullptr;
}

bool SimulatedClient::FindChatMembers(const std::wstring& name, std::vector<std::wstring>& memberHandles)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const ChatData* found = ChatNamed(name);
    if (found)
        memberHandles = found->memberHandles;
    return found != nullptr;
}

// Gives one entry per handle in the order asked, repeats included. The signed-in user wins over a
// contact with the same handle, and an unknown handle comes back with empty names.
std::vector<UserData> SimulatedClient::UsersOf(const std::vector<std::wstring>& handles)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<UserData> users;
    for (const std::wstring& handle : handles) {
        auto contact = std::find_if(m_contacts.begin(), m_contacts.end(), [&](const UserData& u) { return u.handle == handle; });
        if (handle == m_currentUser.handle)
            users.push_back(m_currentUser);
        else if (contact != m_contacts.end())
            users.push_back(*contact);
        else
            users.push_back(UserData{handle, L"", L""});
    }
    return users;
}

std::vector<ConferenceData> SimulatedClient::Conferences()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_conferences;
}

bool SimulatedClient::FindMenuItem(const std::wstring& id, MenuItemData& item)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto found = std::find_if(m_menuItems.begin(), m_menuItems.end(), [&](const MenuItemData& m) { return m.id == id; });
    if (found == m_menuItems.end())
        return false;
    item = *found;
    return true;
}

// Every command is recorded; the menu-item commands also change the menus:
// "CREATE MENU_ITEM <id> CONTEXT <context> CAPTION "<caption>" ..." and
// "DELETE MENU_ITEM <id> ...".
void SimulatedClient::ExecuteCommand(const std::wstring& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_commands.push_back(text);
    std::vector<std::wstring> words = SplitWords(text);
    // Anything but a menu-item command with an id has been recorded above and needs no more.
    if (words.size() < 3 || words[1] != L"MENU_ITEM")
        return;
    const std::wstring& id = words[2];
    // Removing the old entry serves both commands: for DELETE it is the whole work, and for CREATE
    // it makes a repeated id replace the item instead of doubling it.
    m_menuItems.erase(std::remove_if(m_menuItems.begin(), m_menuItems.end(), [&](const MenuItemData& m) { return m.id == id; }),
                      m_menuItems.end());
    if (words[0] != L"CREATE")
        return;
    MenuItemData item{id, L"", L""};
    auto context = std::find(words.begin(), words.end(), L"CONTEXT");
    if (context != words.end() && context + 1 != words.end())
        item.context = *(context + 1);
    // The caption is cut from the raw text because splitting into words would lose its blanks. The
    // 9 added is the length of CAPTION, the blank and the opening quote: CAPTION "Save log" yields
    // Save log. Without a closing quote the rest of the text is taken.
    size_t captionStart = text.find(L"CAPTION \"");
    if (captionStart != std::wstring::npos) {
        captionStart += 9;
        item.caption = text.substr(captionStart, text.find(L'"', captionStart) - captionStart);
    }
    m_menuItems.push_back(item);
}

// Holds one text per operation; a second call for the same operation replaces the first.
// m_hasFailures must change together with the map, as it does here, in ClearFailures and in Reset.
void SimulatedClient::FailOperation(const std::wstring& operation, const std::wstring& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_failures[operation] = text;
    m_hasFailures = true;
}

void SimulatedClient::ClearFailures()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_failures.clear();
    m_hasFailures = false;
}

bool SimulatedClient::FindFailure(const std::wstring& operation, std::wstring& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto found = m_failures.find(operation);
    if (found == m_failures.end())
        return false;
    text = found->second;
    return true;
}

// Back to a stopped client with no data; Skype objects stay registered and
// keep their attachment status until the next start or stop.
void SimulatedClient::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Cleared without telling the sessions, and a Stop after this returns at once. To have them
    // informed, call Stop first, as ScenarioPlayer::Load does.
    m_running = false;
    m_policy = AttachPolicy::Accept;
    m_currentUser = UserData{};
    m_contacts.clear();
    m_groups.clear();
    m_chats.clear();
    m_chatIndex.clear();
    m_conferences.clear();
    m_menuItems.clear();
    m_commands.clear();
    m_failures.clear();
    m_hasFailures = false;
    m_hasConfigXml = true;
    m_configXml = kDefaultConfigXml;
}

void SimulatedClient::SetCurrentUser(const UserData& user)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_currentUser = user;
}

void SimulatedClient::AddContact(const UserData& user)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_contacts.push_back(user);
}

void SimulatedClient::AddGroup(const GroupData& group)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_groups.push_back(group);
}

// A chat added again under a name it has keeps its messages and takes the new members.
void SimulatedClient::AddChat(const ChatData& chat)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ChatData& added = ChatNamedOrNew(chat.name);
    added.memberHandles = chat.memberHandles;
    for (const MessageData& message : chat.messages)
        StoreMessageLocked(added, message);
}

// Ids are unique within a chat, not across chats. insert() reports whether the id is new; a
// message whose id is known is dropped, so the first version stays. The caller holds the lock.
void SimulatedClient::StoreMessageLocked(ChatData& chat, const MessageData& message)
{
    if (chat.messageIds.insert(message.id).second)
        chat.messages.push_back(message);
}

void SimulatedClient::StoreMessage(const std::wstring& chatName, const MessageData& message)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    StoreMessageLocked(ChatNamedOrNew(chatName), message);
}

void SimulatedClient::StoreMessages(const std::wstring& chatName, const std::vector<MessageData>& messages)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ChatData& chat = ChatNamedOrNew(chatName);
    // Makes room once for the whole batch; duplicates may leave some of it unused.
    chat.messages.reserve(chat.messages.size() + messages.size());
    for (const MessageData& message : messages)
        StoreMessageLocked(chat, message);
}

bool SimulatedClient::FindMessage(const std::wstring& chatName, long id, MessageData& message)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const ChatData* chat = ChatNamed(chatName);
    if (!chat)
        return false;
    auto found = std::find_if(chat->messages.begin(), chat->messages.end(), [&](const MessageData& m) { return m.id == id; });
    if (found == chat->messages.end())
        return false;
    message = *found;
    return true;
}

// Replaces the whole member list instead of adding to it, and creates the chat if the name is new.
void SimulatedClient::SetChatMembers(const std::wstring& chatName, const std::vector<std::wstring>& handles)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ChatNamedOrNew(chatName).memberHandles = handles;
}

void SimulatedClient::AddConferenceCall(const CallData& call)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto conference = std::find_if(m_conferences.begin(), m_conferences.end(),
                                   [&](const ConferenceData& c) { return c.id == call.conferenceId; });
    // The insertion may move the list's elements, so the iterator is taken anew from its result.
    if (conference == m_conferences.end())
        conference = m_conferences.insert(m_conferences.end(), ConferenceData{call.conferenceId, {}});
    auto& calls = conference->calls;
    // A call reported again under its id replaces the earlier one and moves to the end of its
    // conference.
    calls.erase(std::remove_if(calls.begin(), calls.end(), [&](const CallData& c) { return c.id == call.id; }), calls.end());
    calls.push_back(call);
}

// Null means that the profile has no config.xml, while an empty string means an empty file. A
// running client updates the disk at once; a stopped one leaves it until Start.
void SimulatedClient::SetConfigXml(const std::wstring* content)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_hasConfigXml = content != nullptr;
    m_configXml = content ? *content : std::wstring();
    if (m_running)
        WriteProfileFolder();
}

void SimulatedClient::SetAttachPolicy(AttachPolicy policy)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_policy = policy;
}

// Skype objects that lost the client are told it is available again; they
// attach anew on their own.
void SimulatedClient::Start()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_running)
        return;
    m_running = true;
    // Written before any session hears of the client, so a program that reacts to the event finds
    // the configuration in place. The user must be set by now, since the folder is named after the
    // handle.
    WriteProfileFolder();
    for (auto& [session, status] : m_sessions)
        if (status == skypeAttachNotAvailable)
            SetStatus(session, skypeAttachAvailable);
}

void SimulatedClient::Stop()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_running)
        return;
    m_running = false;
    // Menu items do not outlive the run in which they were created; chats, contacts and recorded
    // commands do.
    m_menuItems.clear();
    for (auto& [session, status] : m_sessions)
        if (status != skypeAttachUnknown)
            SetStatus(session, skypeAttachNotAvailable);
}

bool SimulatedClient::IsRunning()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_running;
}

// One answer settles all sessions waiting at this moment; the others keep their status, and the
// policy for later attachments does not change.
void SimulatedClient::AnswerAttachment(bool accept)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& [session, status] : m_sessions)
        if (status == skypeAttachPendingAuthorization)
            SetStatus(session, accept ? skypeAttachSuccess : skypeAttachRefused);
}

// Events are not held back: a session that is pending or refused now will not get this one after
// attaching later.
void SimulatedClient::Broadcast(const SkypeEvent& event)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& [session, status] : m_sessions)
        if (status == skypeAttachSuccess)
            session->Queue(event);
}

std::vector<std::wstring> SimulatedClient::Commands()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_commands;
}

void SimulatedClient::ClearCommands()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_commands.clear();
}

// Skype's own folder for the signed-in user, the parent of Convolog's.
std::wstring SimulatedClient::ProfileFolder()
{
    // WriteProfileFolder calls this with the lock already held, which a plain mutex would not
    // allow.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    wchar_t profile[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    // The closing backslash lets CreateFolders make the last level and callers append a file name
    // directly.
    return std::wstring(profile) + L"\\Application Data\\Skype\\" + FolderNameOf(m_currentUser.handle) + L"\\";
}

// Brings the disk in line with the configuration held in memory. The caller holds the lock.
void SimulatedClient::WriteProfileFolder()
{
    // Without a handle the path would lack the user's level, so nothing is written until a user is
    // set.
    if (m_currentUser.handle.empty())
        return;
    std::wstring folder = ProfileFolder();
    CreateFolders(folder);
    std::wstring config = folder + L"config.xml";
    if (m_hasConfigXml)
        WriteUtf8File(config, m_configXml);
    else
        DeleteFileW(config.c_str());
}

}  // namespace SkypeServer
