// Wrapper bodies of SkypeApi.h: one raw call each, a failure thrown as
// _com_error with the object's error information.
#pragma once

namespace SkypeApiDetail {

template <class Interface>
inline void Check(HRESULT result, Interface* object)
{
    if (FAILED(result))
        _com_issue_errorex(result, object, __uuidof(Interface));
}

template <class Interface>
inline _bstr_t GetText(Interface* object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(BSTR*))
{
    BSTR text = nullptr;
    Check((object->*getter)(&text), object);
    return _bstr_t(text, false);
}

template <class Interface, class Value>
inline Value GetValue(Interface* object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*))
{
    Value value{};
    Check((object->*getter)(&value), object);
    return value;
}

template <class Interface, class Child>
inline SkypePtr<Child> GetChild(
    Interface* object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Child**))
{
    Child* child = nullptr;
    Check((object->*getter)(&child), object);
    return SkypePtr<Child>(child, false);
}

template <class Interface, class Child>
inline SkypePtr<Child> GetItem(
    Interface* object, long index, HRESULT (STDMETHODCALLTYPE Interface::*getter)(LONG, Child**))
{
    Child* child = nullptr;
    Check((object->*getter)(index, &child), object);
    return SkypePtr<Child>(child, false);
}

}  // namespace SkypeApiDetail

inline _bstr_t IUser::GetHandle() { return SkypeApiDetail::GetText(this, &IUser::get_Handle); }
inline _bstr_t IUser::GetFullName() { return SkypeApiDetail::GetText(this, &IUser::get_FullName); }
inline _bstr_t IUser::GetDisplayName() { return SkypeApiDetail::GetText(this, &IUser::get_DisplayName); }

inline long IUserCollection::GetCount() { return SkypeApiDetail::GetValue(this, &IUserCollection::get_Count); }
inline IUserPtr IUserCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &IUserCollection::get_Item); }
inline void IUserCollection::RemoveAll() { SkypeApiDetail::Check(raw_RemoveAll(), this); }

inline long IChatMessage::GetId() { return SkypeApiDetail::GetValue(this, &IChatMessage::get_Id); }
inline DATE IChatMessage::GetTimestamp() { return SkypeApiDetail::GetValue(this, &IChatMessage::get_Timestamp); }
inline _bstr_t IChatMessage::GetFromHandle() { return SkypeApiDetail::GetText(this, &IChatMessage::get_FromHandle); }
inline _bstr_t IChatMessage::GetFromDisplayName() { return SkypeApiDetail::GetText(this, &IChatMessage::get_FromDisplayName); }
inline long IChatMessage::GetType() { return SkypeApiDetail::GetValue(this, &IChatMessage::get_Type); }
inline _bstr_t IChatMessage::GetBody() { return SkypeApiDetail::GetText(this, &IChatMessage::get_Body); }
inline _bstr_t IChatMessage::GetChatName() { return SkypeApiDetail::GetText(this, &IChatMessage::get_ChatName); }
inline IChatPtr IChatMessage::GetChat() { return SkypeApiDetail::GetChild(this, &IChatMessage::get_Chat); }

inline long IChatMessageCollection::GetCount() { return SkypeApiDetail::GetValue(this, &IChatMessageCollection::get_Count); }
inline IChatMessagePtr IChatMessageCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &IChatMessageCollection::get_Item); }

inline _bstr_t IChat::GetName() { return SkypeApiDetail::GetText(this, &IChat::get_Name); }
inline IChatMessageCollectionPtr IChat::GetMessages() { return SkypeApiDetail::GetChild(this, &IChat::get_Messages); }
inline IUserCollectionPtr IChat::GetMembers() { return SkypeApiDetail::GetChild(this, &IChat::get_Members); }

inline long IChatCollection::GetCount() { return SkypeApiDetail::GetValue(this, &IChatCollection::get_Count); }
inline IChatPtr IChatCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &IChatCollection::get_Item); }

inline _bstr_t IParticipant::GetHandle() { return SkypeApiDetail::GetText(this, &IParticipant::get_Handle); }

inline long IParticipantCollection::GetCount() { return SkypeApiDetail::GetValue(this, &IParticipantCollection::get_Count); }
inline IParticipantPtr IParticipantCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &IParticipantCollection::get_Item); }

inline long ICall::GetId() { return SkypeApiDetail::GetValue(this, &ICall::get_Id); }
inline DATE ICall::GetTimestamp() { return SkypeApiDetail::GetValue(this, &ICall::get_Timestamp); }
inline _bstr_t ICall::GetPartnerHandle() { return SkypeApiDetail::GetText(this, &ICall::get_PartnerHandle); }
inline _bstr_t ICall::GetPartnerDisplayName() { return SkypeApiDetail::GetText(this, &ICall::get_PartnerDisplayName); }
inline long ICall::GetConferenceId() { return SkypeApiDetail::GetValue(this, &ICall::get_ConferenceId); }
inline long ICall::GetType() { return SkypeApiDetail::GetValue(this, &ICall::get_Type); }
inline long ICall::GetDuration() { return SkypeApiDetail::GetValue(this, &ICall::get_Duration); }
inline IParticipantCollectionPtr ICall::GetParticipants() { return SkypeApiDetail::GetChild(this, &ICall::get_Participants); }

inline long ICallCollection::GetCount() { return SkypeApiDetail::GetValue(this, &ICallCollection::get_Count); }
inline ICallPtr ICallCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &ICallCollection::get_Item); }

inline long IConference::GetId() { return SkypeApiDetail::GetValue(this, &IConference::get_Id); }
inline ICallCollectionPtr IConference::GetCalls() { return SkypeApiDetail::GetChild(this, &IConference::get_Calls); }

inline long IConferenceCollection::GetCount() { return SkypeApiDetail::GetValue(this, &IConferenceCollection::get_Count); }
inline IConferencePtr IConferenceCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &IConferenceCollection::get_Item); }

inline long IGroup::GetType() { return SkypeApiDetail::GetValue(this, &IGroup::get_Type); }
inline _bstr_t IGroup::GetDisplayName() { return SkypeApiDetail::GetText(this, &IGroup::get_DisplayName); }
inline IUserCollectionPtr IGroup::GetUsers() { return SkypeApiDetail::GetChild(this, &IGroup::get_Users); }

inline long IGroupCollection::GetCount() { return SkypeApiDetail::GetValue(this, &IGroupCollection::get_Count); }
inline IGroupPtr IGroupCollection::GetItem(long index) { return SkypeApiDetail::GetItem(this, index, &IGroupCollection::get_Item); }

inline _bstr_t IPluginMenuItem::GetId() { return SkypeApiDetail::GetText(this, &IPluginMenuItem::get_Id); }
inline _bstr_t IPluginMenuItem::GetCaption() { return SkypeApiDetail::GetText(this, &IPluginMenuItem::get_Caption); }

inline _bstr_t ICommand::GetCommand() { return SkypeApiDetail::GetText(this, &ICommand::get_Command); }
inline void ICommand::PutCommand(const _bstr_t& text) { SkypeApiDetail::Check(put_Command(text), this); }

inline void ISkype::Attach(long protocol, bool wait) { SkypeApiDetail::Check(raw_Attach(protocol, wait ? VARIANT_TRUE : VARIANT_FALSE), this); }
inline long ISkype::GetAttachmentStatus() { return SkypeApiDetail::GetValue(this, &ISkype::get_AttachmentStatus); }
inline IUserPtr ISkype::GetCurrentUser() { return SkypeApiDetail::GetChild(this, &ISkype::get_CurrentUser); }
inline _bstr_t ISkype::GetCurrentUserHandle() { return SkypeApiDetail::GetText(this, &ISkype::get_CurrentUserHandle); }
inline IUserCollectionPtr ISkype::GetFriends() { return SkypeApiDetail::GetChild(this, &ISkype::get_Friends); }
inline IChatCollectionPtr ISkype::GetChats() { return SkypeApiDetail::GetChild(this, &ISkype::get_Chats); }
inline IConferenceCollectionPtr ISkype::GetConferences() { return SkypeApiDetail::GetChild(this, &ISkype::get_Conferences); }
inline IGroupCollectionPtr ISkype::GetGroups() { return SkypeApiDetail::GetChild(this, &ISkype::get_Groups); }
inline void ISkype::SendCommand(ICommand* command) { SkypeApiDetail::Check(raw_SendCommand(command), this); }
