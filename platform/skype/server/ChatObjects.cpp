/*
 * Connects chats and their messages in both directions. A chat asks the client for its messages or
 * members by name at each read and wraps the copies it gets in a new collection. A message answers
 * from its own record and returns to its chat through the stored name. As in the other objects,
 * getters that return objects check InjectedFailure before doing any work.
 */
#include "ChatMessageObject.h"
#include "ChatObject.h"
#include "CollectionObject.h"
#include "SimulatedClient.h"
#include "UserCollectionObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

STDMETHODIMP ChatObject::get_Name(BSTR* name)
{
    // The name comes from the object itself, so it can be read even after the client has dropped
    // the chat, when messages and members report an error.
    return ReadText(L"IChat::get_Name", __uuidof(IChat), m_name, name);
}

STDMETHODIMP ChatObject::get_Messages(IChatMessageCollection** messages)
{
    if (HRESULT failure = InjectedFailure(L"IChat::get_Messages", __uuidof(IChat)))
        return failure;
    std::vector<MessageData> stored;
    if (!SimulatedClient::Instance().FindChatMessages(m_name, stored))
        return ReportError(__uuidof(IChat), L"The chat " + m_name + L" no longer exists");
    // m_name is the shared value, which DeliverCollection puts before each record, matching the
    // ChatMessageObject constructor (chat name, message).
    return DeliverCollection<ChatMessageObject>(L"IChatMessageCollection", stored, messages, m_name);
}

STDMETHODIMP ChatObject::get_Members(IUserCollection** members)
{
    if (HRESULT failure = InjectedFailure(L"IChat::get_Members", __uuidof(IChat)))
        return failure;
    std::vector<std::wstring> memberHandles;
    SimulatedClient& client = SimulatedClient::Instance();
    // The handles are copied out first and turned into users by a second call, so the collection
    // shows the membership as it was at this line.
    if (!client.FindChatMembers(m_name, memberHandles))
        return ReportError(__uuidof(IChat), L"The chat " + m_name + L" no longer exists");
    return Deliver(new UserCollectionObject(client.UsersOf(memberHandles)), members);
}

STDMETHODIMP ChatMessageObject::get_Id(LONG* id)
{
    return ReadValue<LONG>(L"IChatMessage::get_Id", __uuidof(IChatMessage), m_message.id, id);
}

STDMETHODIMP ChatMessageObject::get_Timestamp(DATE* time)
{
    return ReadValue<DATE>(L"IChatMessage::get_Timestamp", __uuidof(IChatMessage), m_message.time, time);
}

STDMETHODIMP ChatMessageObject::get_FromHandle(BSTR* handle)
{
    return ReadText(L"IChatMessage::get_FromHandle", __uuidof(IChatMessage), m_message.fromHandle, handle);
}

STDMETHODIMP ChatMessageObject::get_FromDisplayName(BSTR* displayName)
{
    return ReadText(L"IChatMessage::get_FromDisplayName", __uuidof(IChatMessage), m_message.fromDisplayName,
                    displayName);
}

STDMETHODIMP ChatMessageObject::get_Type(LONG* type)
{
    return ReadValue<LONG>(L"IChatMessage::get_Type", __uuidof(IChatMessage), m_message.type, type);
}

STDMETHODIMP ChatMessageObject::get_Body(BSTR* body)
{
    return ReadText(L"IChatMessage::get_Body", __uuidof(IChatMessage), m_message.body, body);
}

STDMETHODIMP ChatMessageObject::get_ChatName(BSTR* chatName)
{
    return ReadText(L"IChatMessage::get_ChatName", __uuidof(IChatMessage), m_chatName, chatName);
}

STDMETHODIMP ChatMessageObject::get_Chat(IChat** chat)
{
    if (HRESULT failure = InjectedFailure(L"IChatMessage::get_Chat", __uuidof(IChatMessage)))
        return failure;
    // No check that the chat still exists: if it is gone, the caller learns so on reading messages
    // or members.
    return Deliver(new ChatObject(m_chatName), chat);
}

}  // namespace SkypeServer
