// A chat message as the client held it when the object was made.
#pragma once

#include <string>

#include "ClientData.h"
#include "DispatchObject.h"

namespace SkypeServer {

// Serves one message from its own copy of the record, together with the name of the chat it
// belongs to. The record has no chat name, so the maker passes it in, and get_Chat uses it to lead
// back to the chat.
class ChatMessageObject : public DispatchObject<IChatMessage> {
public:
    ChatMessageObject(std::wstring chatName, MessageData message)
        : m_chatName(std::move(chatName)), m_message(std::move(message))
    {
    }

    STDMETHODIMP get_Id(LONG* id) override;
    STDMETHODIMP get_Timestamp(DATE* time) override;
    STDMETHODIMP get_FromHandle(BSTR* handle) override;
    STDMETHODIMP get_FromDisplayName(BSTR* displayName) override;
    STDMETHODIMP get_Type(LONG* type) override;
    STDMETHODIMP get_Body(BSTR* body) override;
    STDMETHODIMP get_ChatName(BSTR* chatName) override;
    STDMETHODIMP get_Chat(IChat** chat) override;

private:
    std::wstring m_chatName;
    MessageData m_message;
};

}  // namespace SkypeServer
