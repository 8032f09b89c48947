// The exported test driver: thin calls into the simulated client, and the
// events it raises built from the stand-in's own objects.
#include "SkypeDriver.h"

#include <algorithm>

#include "CallObject.h"
#include "ChatMessageObject.h"
#include "ChatObject.h"
#include "EventConnectionPoint.h"
#include "MenuItemObject.h"
#include "OperationHold.h"
#include "ScenarioPlayer.h"
#include "SimulatedClient.h"
#include "SkypeObject.h"
#include "UserCollectionObject.h"
#include "UserObject.h"

using namespace SkypeServer;

namespace {

// Convolog only traces file transfers, so the stand-in's transfer has no members.
class FileTransferObject : public DispatchObject<IDispatch> {};

// Null becomes an empty string, because building a std::wstring from a null pointer is undefined.
// The exported functions pass their text arguments through here, so a caller may leave out a name
// or a body by giving null.
std::wstring Text(const wchar_t* text)
{
    return text ? text : L"";
}

// The array is read only below count, so with a count of zero the pointer may be null and the list
// is empty. A null entry inside the array stays in the list as an empty handle, which keeps the
// positions unchanged.
std::vector<std::wstring> Handles(const wchar_t* const* handles, int count)
{
    std::vector<std::wstring> result;
    for (int i = 0; i < count; ++i)
        result.push_back(Text(handles[i]));
    return result;
}

// Zero stands for the current local time, so a test that does not care about the time can leave
// the field zeroed. Any other value is passed on unchanged.
DATE NowOr(DATE time)
{
    if (time != 0)
        return time;
    SYSTEMTIME now;
    GetLocalTime(&now);
    DATE date = 0;
    SystemTimeToVariantTime(&now, &date);
    return date;
}

// The braces fill MessageData by position, so the order here has to follow the order of its
// fields. The result owns its texts, and the caller's buffers may go once the call returns.
MessageData ToMessage(const SkypeDriverMessage& message)
{
    return MessageData{message.id, NowOr(message.time), Text(message.fromHandle), Text(message.fromDisplayName),
                       message.type, Text(message.body)};
}

CallData ToCall(const SkypeDriverCall& call)
{
    return CallData{call.id, NowOr(call.time), Text(call.partnerHandle), Text(call.partnerDisplayName), call.conferenceId,
                    call.type, call.duration, Handles(call.participants, call.participantCount)};
}

// The event takes over the object's first reference.
_variant_t Object(IDispatch* object)
{
    // With false the _variant_t attaches the pointer without an AddRef. With true, the reference
    // that came from new would never be given back and the object would stay alive.
    return _variant_t(object, false);
}

// Callers list the arguments in the order the event declares them, first one first.
// EventConnectionPoint::Fire does the reversing that IDispatch needs, so nothing is turned round
// here.
void Raise(DISPID id, std::vector<_variant_t> arguments)
{
    SimulatedClient::Instance().Broadcast(SkypeEvent{id, std::move(arguments)});
}

// Returns the full length without the terminator, even when the copy was cut, so a caller sees a
// cut by comparing the result with its size. With a text of 10 characters and a size of 4, three
// characters and the terminator are written and 10 is returned. A null buffer or a size of zero
// only asks for the length.
int CopyText(const std::wstring& text, wchar_t* buffer, int size)
{
    if (buffer && size > 0) {
        size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
        text.copy(buffer, length);
        buffer[length] = L'\0';
    }
    return static_cast<int>(text.size());
}

}  // namespace

extern "C" {

void SkypeDriver_Reset()
{
    SimulatedClient::Instance().Stop();
    SimulatedClient::Instance().Reset();
    ScenarioPlayer::Instance().Cancel();
    // Also wakes a thread still waiting in OperationHold::Pass and disarms the hold, so that it
    // does not carry over into the next test.
    OperationHold::Instance().Release();
}

void SkypeDriver_SetCurrentUser(const wchar_t* handle, const wchar_t* fullName, const wchar_t* displayName)
{
    SimulatedClient::Instance().SetCurrentUser(UserData{Text(handle), Text(fullName), Text(displayName)});
}

void SkypeDriver_AddContact(const wchar_t* handle, const wchar_t* fullName, const wchar_t* displayName)
{
    SimulatedClient::Instance().AddContact(UserData{Text(handle), Text(fullName), Text(displayName)});
}

void SkypeDriver_AddGroup(long type, const wchar_t* displayName, const wchar_t* const* handles, int count)
{
    SimulatedClient::Instance().AddGroup(GroupData{type, Text(displayName), Handles(handles, count)});
}

void SkypeDriver_AddChat(const wchar_t* name, const wchar_t* const* members, int count)
{
    SimulatedClient::Instance().AddChat(ChatData{Text(name), Handles(members, count), {}, {}});
}

void SkypeDriver_AddStoredMessage(const wchar_t* chatName, const SkypeDriverMessage* message)
{
    SimulatedClient::Instance().StoreMessage(Text(chatName), ToMessage(*message));
}

// The records are converted first and handed over in one StoreMessages call. The count must not be
// negative, since reserve takes it as an unsigned size.
void SkypeDriver_AddStoredMessages(const wchar_t* chatName, const SkypeDriverMessage* messages, int count)
{
    std::vector<MessageData> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.push_back(ToMessage(messages[i]));
    SimulatedClient::Instance().StoreMessages(Text(chatName), records);
}

void SkypeDriver_SetConfigXml(const wchar_t* content)
{
    std::wstring text = Text(content);
    // Null content is passed on as a null pointer and so stays distinct from an empty text. The
    // pointer refers to a local string and is valid only during this call.
    SimulatedClient::Instance().SetConfigXml(content ? &text : nullptr);
}

int SkypeDriver_GetProfileFolder(wchar_t* buffer, int size)
{
    return CopyText(SimulatedClient::Instance().ProfileFolder(), buffer, size);
}

void SkypeDriver_Start()
{
    SimulatedClient::Instance().Start();
}

void SkypeDriver_Stop()
{
    SimulatedClient::Instance().Stop();
}

BOOL SkypeDriver_IsRunning()
{
    return SimulatedClient::Instance().IsRunning();
}

void SkypeDriver_SetAttachPolicy(SkypeDriverAttachPolicy policy)
{
    // The numeric value of the policy is the index into this table, so the order must match
    // SkypeDriverAttachPolicy, and a policy added there needs an entry here.
    static const AttachPolicy policies[] = {AttachPolicy::Accept, AttachPolicy::Refuse, AttachPolicy::Ask};
    SimulatedClient::Instance().SetAttachPolicy(policies[policy]);
}

void SkypeDriver_AnswerAttachment(BOOL accept)
{
    SimulatedClient::Instance().AnswerAttachment(accept != FALSE);
}

void SkypeDriver_ReceiveMessage(const wchar_t* chatName, const SkypeDriverMessage* message, long status)
{
    // Storing comes first because SkypeDriver_SetMessageStatus looks the message up by chat and
    // id. Without the stored record it would return FALSE and raise no event.
    SimulatedClient::Instance().StoreMessage(Text(chatName), ToMessage(*message));
    SkypeDriver_SetMessageStatus(chatName, message->id, status);
}

// Raises the status event for a message that is already stored, with the data found in the client.
// For an unknown chat name or id it returns FALSE and no sink is called.
BOOL SkypeDriver_SetMessageStatus(const wchar_t* chatName, long messageId, long status)
{
    MessageData message;
    if (!SimulatedClient::Instance().FindMessage(Text(chatName), messageId, message))
        return FALSE;
    Raise(skypeEventMessageStatus, {Object(new ChatMessageObject(Text(chatName), message)), _variant_t(status)});
    return TRUE;
}

void SkypeDriver_EndCall(const SkypeDriverCall* call, long status)
{
    // Converted once, so that the stored conference call and the event carry the same time even
    // when the caller left the time at zero.
    CallData data = ToCall(*call);
    // A conference call is recorded before the event goes out, so it is already in the client when
    // a sink hears of the call. An id of zero means no conference and leaves the client as it is.
    if (data.conferenceId > 0)
        SimulatedClient::Instance().AddConferenceCall(data);
    Raise(skypeEventCallStatus, {Object(new CallObject(data)), _variant_t(status)});
}

void SkypeDriver_AddConferenceCall(const SkypeDriverCall* call)
{
    SimulatedClient::Instance().AddConferenceCall(ToCall(*call));
}

void SkypeDriver_ChangeChatMembers(const wchar_t* chatName, const wchar_t* const* members, int count)
{
    SimulatedClient& client = SimulatedClient::Instance();
    std::vector<std::wstring> handles = Handles(members, count);
    // The client gets the new list before the event is raised, so a sink that asks for the members
    // while handling it does not meet the old ones.
    client.SetChatMembers(Text(chatName), handles);
    Raise(skypeEventChatMembersChanged,
          {Object(new ChatObject(Text(chatName))), Object(new UserCollectionObject(client.UsersOf(handles)))});
}

BOOL SkypeDriver_ClickMenuItem(const wchar_t* menuItemId, long context, const wchar_t* const* handles, int count,
                               const wchar_t* contextId)
{
    SimulatedClient& client = SimulatedClient::Instance();
    MenuItemData item;
    if (!client.FindMenuItem(Text(menuItemId), item))
        return FALSE;
    Raise(skypeEventPluginMenuItemClicked,
          {Object(new MenuItemObject(item)), Object(new UserCollectionObject(client.UsersOf(Handles(handles, count)))),
           _variant_t(context), _variant_t(Text(contextId).c_str())});
    return TRUE;
}

void SkypeDriver_RaiseAuthorizationRequest(const wchar_t* handle, const wchar_t* fullName, const wchar_t* displayName)
{
    Raise(skypeEventUserAuthorizationRequestReceived,
          {Object(new UserObject(UserData{Text(handle), Text(fullName), Text(displayName)}))});
}

void SkypeDriver_SetOnlineStatus(const wchar_t* handle, long status)
{
    std::vector<UserData> users = SimulatedClient::Instance().UsersOf({Text(handle)});
    Raise(skypeEventOnlineStatus, {Object(new UserObject(users.front())), _variant_t(status)});
}

void SkypeDriver_SetUserStatus(long status)
{
    Raise(skypeEventUserStatus, {_variant_t(status)});
}

void SkypeDriver_SetConnectionStatus(long status)
{
    Raise(skypeEventConnectionStatus, {_variant_t(status)});
}

void SkypeDriver_RaiseFileTransferStatus(long status)
{
    Raise(skypeEventFileTransferStatus, {Object(new FileTransferObject()), _variant_t(status)});
}

void SkypeDriver_RaiseEvent(long dispatchId)
{
    // The argument list is empty, so this suits only events whose handler reads no arguments.
    Raise(dispatchId, {});
}

HRESULT SkypeDriver_GetLastSinkResult()
{
    return EventConnectionPoint::LastSinkResult();
}

void SkypeDriver_FailOperation(const wchar_t* operation, const wchar_t* errorText)
{
    SimulatedClient::Instance().FailOperation(Text(operation), Text(errorText));
}

void SkypeDriver_ClearFailures()
{
    SimulatedClient::Instance().ClearFailures();
}

void SkypeDriver_HoldOperation(const wchar_t* operation, long passes)
{
    // With passes 0 the very next call of the operation is held. With 2, two calls go through and
    // the third one waits.
    OperationHold::Instance().Arm(Text(operation), passes);
}

BOOL SkypeDriver_WaitForHold(DWORD timeoutMs)
{
    return OperationHold::Instance().WaitUntilHeld(timeoutMs);
}

void SkypeDriver_ReleaseHold()
{
    OperationHold::Instance().Release();
}

int SkypeDriver_GetCommandCount()
{
    return static_cast<int>(SimulatedClient::Instance().Commands().size());
}

int SkypeDriver_GetCommand(int index, wchar_t* buffer, int size)
{
    // One copy serves both the range check and the read, so they agree even if the client records
    // another command meanwhile. An index out of range gives -1, which differs from the 0 of an
    // empty command.
    std::vector<std::wstring> commands = SimulatedClient::Instance().Commands();
    if (index < 0 || index >= static_cast<int>(commands.size()))
        return -1;
    return CopyText(commands[index], buffer, size);
}

void SkypeDriver_ClearCommands()
{
    SimulatedClient::Instance().ClearCommands();
}

// The waiting messages of the calling thread are handled at least once, so
// that events its objects got before their sink connected arrive too.
BOOL SkypeDriver_WaitForEvents(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // PM_REMOVE has taken the quit message off the queue, so it is posted again for the
            // thread's own message loop, and waiting ends here.
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return PendingEventCount() == 0;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (PendingEventCount() == 0)
            return TRUE;
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 0x20, which is 32 ms.
        if (GetTickCount() - start > timeoutMs)
            return FALSE;
        // Sleeps at most 5 ms, because the pending count can reach zero through another thread
        // without a message arriving here. MWMO_INPUTAVAILABLE also wakes it for input that was
        // already in the queue.
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

long SkypeDriver_GetLiveObjectCount()
{
    return LiveObjectCount();
}

BOOL SkypeDriver_LoadScenario(const wchar_t* path, wchar_t* error, int errorSize)
{
    std::wstring problem;
    if (ScenarioPlayer::Instance().Load(Text(path), problem))
        return TRUE;
    // The reason is cut to fit the caller's buffer. On success the buffer is left untouched.
    CopyText(problem, error, errorSize);
    return FALSE;
}

}  // extern "C"
