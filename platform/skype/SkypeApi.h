// The Skype automation library's interfaces as Convolog uses them, in the
// shape of generated smart-pointer headers: each interface carries its raw
// methods (returning HRESULT, called through the vtable) and, after them,
// non-virtual wrappers that turn a failing result into a _com_error carrying
// the object's error text. Collections count from 1.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>
#include <comdef.h>

struct ISkype;
struct ICommand;
struct _ISkypeEvents;
struct IUser;
struct IUserCollection;
struct IChat;
struct IChatCollection;
struct IChatMessage;
struct IChatMessageCollection;
struct ICall;
struct ICallCollection;
struct IParticipant;
struct IParticipantCollection;
struct IConference;
struct IConferenceCollection;
struct IGroup;
struct IGroupCollection;
struct IPluginMenuItem;

__CRT_UUID_DECL(ISkype, 0xB1878BFE, 0x53D3, 0x402E, 0x8C, 0x86, 0x19, 0x0B, 0x19, 0xAF, 0x70, 0xD5)
__CRT_UUID_DECL(ICommand, 0x48E046A8, 0x31D7, 0x4E5F, 0xA6, 0x11, 0x47, 0xBF, 0x32, 0xB8, 0x64, 0x05)
__CRT_UUID_DECL(_ISkypeEvents, 0xF4F90CDD, 0xC620, 0x4118, 0x94, 0x5E, 0xCA, 0xA1, 0xBB, 0xEB, 0xA4, 0x35)
__CRT_UUID_DECL(IUser, 0xD0BC5168, 0xA518, 0x4192, 0x9D, 0x20, 0x0B, 0x90, 0x7B, 0x23, 0xC4, 0xD1)
__CRT_UUID_DECL(IUserCollection, 0xEC163200, 0x44EB, 0x483B, 0x90, 0x7F, 0xA8, 0xC1, 0xCF, 0x56, 0xB8, 0xEE)
__CRT_UUID_DECL(IChat, 0x8C24106C, 0x3368, 0x4580, 0x93, 0xE5, 0x5E, 0xD4, 0xAC, 0xCD, 0xE3, 0x06)
__CRT_UUID_DECL(IChatCollection, 0x351C2D20, 0x463C, 0x4954, 0xAD, 0xC1, 0x0F, 0xEF, 0xDE, 0x46, 0x1F, 0x07)
__CRT_UUID_DECL(IChatMessage, 0x4CFF5C70, 0x3C95, 0x4566, 0x82, 0x4A, 0xFA, 0x16, 0x45, 0x86, 0xD5, 0x35)
__CRT_UUID_DECL(IChatMessageCollection, 0xDD31FAFF, 0x177E, 0x42FB, 0x8D, 0xE0, 0xA2, 0x5D, 0x81, 0x88, 0x9B, 0x87)
__CRT_UUID_DECL(ICall, 0x76036886, 0x436C, 0x405F, 0xA9, 0x6E, 0x78, 0x35, 0xCC, 0xFB, 0x82, 0xF3)
__CRT_UUID_DECL(ICallCollection, 0x4B6953DC, 0xCA2A, 0x4DE1, 0xAF, 0x97, 0xB8, 0x57, 0x92, 0xB9, 0x8F, 0x4F)
__CRT_UUID_DECL(IParticipant, 0xF05A7A98, 0x0FD0, 0x44CF, 0xA8, 0x88, 0x8E, 0x0A, 0x75, 0x2B, 0x48, 0x1F)
__CRT_UUID_DECL(IParticipantCollection, 0x1C43CEFB, 0x518A, 0x41BF, 0xAE, 0x70, 0x84, 0xFB, 0xBB, 0x1E, 0xC6, 0xAC)
__CRT_UUID_DECL(IConference, 0xA9FADBFB, 0xCAE3, 0x47F3, 0x8C, 0x8F, 0x9A, 0x8E, 0x12, 0x59, 0x1B, 0xE7)
__CRT_UUID_DECL(IConferenceCollection, 0x29F4A32C, 0x4E0A, 0x4C68, 0xA6, 0xCD, 0x83, 0x4D, 0xF1, 0xEC, 0xED, 0x17)
__CRT_UUID_DECL(IGroup, 0xC9EEC5B6, 0xC983, 0x4374, 0xBA, 0xFA, 0x83, 0x08, 0xBD, 0xA8, 0x82, 0x35)
__CRT_UUID_DECL(IGroupCollection, 0x86A30BAA, 0xCFC8, 0x44C3, 0x85, 0x20, 0x52, 0xA1, 0x59, 0xB8, 0x20, 0xE7)
__CRT_UUID_DECL(IPluginMenuItem, 0x3DED2FAC, 0xA14D, 0x459D, 0xAA, 0xD3, 0xDD, 0x74, 0xB4, 0x4F, 0x49, 0x50)

// Class identifiers of the two creatable objects.
inline constexpr CLSID CLSID_Skype = {0x830690FC, 0xBF2F, 0x47A6, {0xAC, 0x2D, 0x33, 0x0B, 0xCB, 0x40, 0x26, 0x64}};
inline constexpr CLSID CLSID_Command = {0x2DBCDA9F, 0x1248, 0x400B, {0xA3, 0x82, 0xA5, 0x6D, 0x71, 0xBF, 0x7B, 0x15}};

// Smart pointers in the style of generated headers: SkypePtr<IUser> is IUserPtr.
template <class Interface>
using SkypePtr = _com_ptr_t<_com_IIID_getter<Interface, &__mingw_uuidof<Interface>>>;

typedef SkypePtr<ISkype> ISkypePtr;
typedef SkypePtr<ICommand> ICommandPtr;
typedef SkypePtr<IUser> IUserPtr;
typedef SkypePtr<IUserCollection> IUserCollectionPtr;
typedef SkypePtr<IChat> IChatPtr;
typedef SkypePtr<IChatCollection> IChatCollectionPtr;
typedef SkypePtr<IChatMessage> IChatMessagePtr;
typedef SkypePtr<IChatMessageCollection> IChatMessageCollectionPtr;
typedef SkypePtr<ICall> ICallPtr;
typedef SkypePtr<ICallCollection> ICallCollectionPtr;
typedef SkypePtr<IParticipant> IParticipantPtr;
typedef SkypePtr<IParticipantCollection> IParticipantCollectionPtr;
typedef SkypePtr<IConference> IConferencePtr;
typedef SkypePtr<IConferenceCollection> IConferenceCollectionPtr;
typedef SkypePtr<IGroup> IGroupPtr;
typedef SkypePtr<IGroupCollection> IGroupCollectionPtr;
typedef SkypePtr<IPluginMenuItem> IPluginMenuItemPtr;

// Attachment status values, reported by ISkype::get_AttachmentStatus and the
// attachment-status event.
enum SkypeAttachmentStatus : LONG {
    skypeAttachUnknown = -1,
    skypeAttachSuccess = 0,
    skypeAttachPendingAuthorization = 1,
    skypeAttachRefused = 2,
    skypeAttachNotAvailable = 3,
    skypeAttachAvailable = 4,
};

// Dispatch ids of the events interface; argument types in the comments, in
// call order (Invoke receives them reversed, as IDispatch does).
enum SkypeEventId : DISPID {
    skypeEventAttachmentStatus = 4,   // status (VT_I4)
    skypeEventConnectionStatus = 5,   // status (VT_I4)
    skypeEventUserStatus = 6,         // status (VT_I4)
    skypeEventOnlineStatus = 7,       // user (VT_DISPATCH), status (VT_I4)
    skypeEventCallStatus = 8,         // call (VT_DISPATCH), status (VT_I4)
    skypeEventMessageStatus = 11,     // chat message (VT_DISPATCH), status (VT_I4)
    skypeEventPluginMenuItemClicked = 33,  // menu item, user collection (VT_DISPATCH), context (VT_I4), context id (VT_BSTR)
    skypeEventFileTransferStatus = 35,     // file transfer (VT_DISPATCH), status (VT_I4)
    skypeEventChatMembersChanged = 37,     // chat, user collection (VT_DISPATCH)
    skypeEventUserAuthorizationRequestReceived = 44,  // user (VT_DISPATCH)
};

// The events interface has no methods of its own: events arrive through
// IDispatch::Invoke.
struct _ISkypeEvents : public IDispatch {
};

struct IUser : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Handle(BSTR* handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* fullName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayName(BSTR* displayName) = 0;

    _bstr_t GetHandle();
    _bstr_t GetFullName();
    _bstr_t GetDisplayName();
};

struct IUserCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IUser** user) = 0;
    // Empties this collection object only; Skype's own lists are unchanged.
    virtual HRESULT STDMETHODCALLTYPE raw_RemoveAll() = 0;

    long GetCount();
    IUserPtr GetItem(long index);
    void RemoveAll();
};

struct IChatMessage : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Id(LONG* id) = 0;
    // OLE Automation date, local time.
    virtual HRESULT STDMETHODCALLTYPE get_Timestamp(DATE* time) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FromHandle(BSTR* handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FromDisplayName(BSTR* displayName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Body(BSTR* body) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ChatName(BSTR* chatName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Chat(IChat** chat) = 0;

    long GetId();
    DATE GetTimestamp();
    _bstr_t GetFromHandle();
    _bstr_t GetFromDisplayName();
    long GetType();
    _bstr_t GetBody();
    _bstr_t GetChatName();
    IChatPtr GetChat();
};

struct IChatMessageCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IChatMessage** message) = 0;

    long GetCount();
    IChatMessagePtr GetItem(long index);
};

struct IChat : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Messages(IChatMessageCollection** messages) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Members(IUserCollection** members) = 0;

    _bstr_t GetName();
    IChatMessageCollectionPtr GetMessages();
    IUserCollectionPtr GetMembers();
};

struct IChatCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IChat** chat) = 0;

    long GetCount();
    IChatPtr GetItem(long index);
};

struct IParticipant : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Handle(BSTR* handle) = 0;

    _bstr_t GetHandle();
};

struct IParticipantCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IParticipant** participant) = 0;

    long GetCount();
    IParticipantPtr GetItem(long index);
};

struct ICall : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Id(LONG* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Timestamp(DATE* time) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PartnerHandle(BSTR* handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PartnerDisplayName(BSTR* displayName) = 0;
    // Above 0 for a call that is part of a conference.
    virtual HRESULT STDMETHODCALLTYPE get_ConferenceId(LONG* conferenceId) = 0;
    // 0 or 2 incoming, any other value outgoing.
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
    // Seconds.
    virtual HRESULT STDMETHODCALLTYPE get_Duration(LONG* duration) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Participants(IParticipantCollection** participants) = 0;

    long GetId();
    DATE GetTimestamp();
    _bstr_t GetPartnerHandle();
    _bstr_t GetPartnerDisplayName();
    long GetConferenceId();
    long GetType();
    long GetDuration();
    IParticipantCollectionPtr GetParticipants();
};

struct ICallCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, ICall** call) = 0;

    long GetCount();
    ICallPtr GetItem(long index);
};

struct IConference : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Id(LONG* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Calls(ICallCollection** calls) = 0;

    long GetId();
    ICallCollectionPtr GetCalls();
};

struct IConferenceCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IConference** conference) = 0;

    long GetCount();
    IConferencePtr GetItem(long index);
};

// Group types: 0 a custom group of the user's, 2 all contacts, 11 ungrouped.
struct IGroup : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayName(BSTR* displayName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Users(IUserCollection** users) = 0;

    long GetType();
    _bstr_t GetDisplayName();
    IUserCollectionPtr GetUsers();
};

struct IGroupCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IGroup** group) = 0;

    long GetCount();
    IGroupPtr GetItem(long index);
};

// The menu item of a menu-item-clicked event.
struct IPluginMenuItem : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Id(BSTR* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;

    _bstr_t GetId();
    _bstr_t GetCaption();
};

// A Skype API text command, sent with ISkype::SendCommand.
struct ICommand : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Command(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Command(BSTR text) = 0;

    _bstr_t GetCommand();
    void PutCommand(const _bstr_t& text);
};

// The Skype object: the root of everything, and the source of the events
// (a connection-point container for _ISkypeEvents). Data operations fail
// while this object is not attached.
struct ISkype : public IDispatch {
    // Returns at once when wait is VARIANT_FALSE; the outcome is reported
    // through the attachment status and its event.
    virtual HRESULT STDMETHODCALLTYPE raw_Attach(LONG protocol, VARIANT_BOOL wait) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AttachmentStatus(LONG* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentUser(IUser** user) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentUserHandle(BSTR* handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Friends(IUserCollection** friends) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Chats(IChatCollection** chats) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Conferences(IConferenceCollection** conferences) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Groups(IGroupCollection** groups) = 0;
    virtual HRESULT STDMETHODCALLTYPE raw_SendCommand(ICommand* command) = 0;

    void Attach(long protocol, bool wait);
    long GetAttachmentStatus();
    IUserPtr GetCurrentUser();
    _bstr_t GetCurrentUserHandle();
    IUserCollectionPtr GetFriends();
    IChatCollectionPtr GetChats();
    IConferenceCollectionPtr GetConferences();
    IGroupCollectionPtr GetGroups();
    void SendCommand(ICommand* command);
};

#include "SkypeApi.inl"
