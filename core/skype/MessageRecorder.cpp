/*
 * Reads what it needs from a Skype message, drops it when no other member is allowed, and
 * otherwise hands a filled record to the history recorder if the filter agrees. The filter's
 * memory spans calls.
 */
#include "skype/MessageRecorder.h"

#include "settings/AllowHistoryList.h"
#include "skype/ComUsers.h"
#include "skype/HistoryRecorder.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "util/Logging.h"
#include "util/TextConversions.h"

void MessageRecorder::Record(IChatMessage* message, long status, const std::wstring& ownHandle)
{
    LogWPrintf(L"Mesage type: %d", static_cast<int>(message->GetType()));

    // The day is part of the key, so a chat's first recorded message each day opens a new stored
    // chat.
    std::wstring chatKey = BstrToWString(message->GetChatName()) + TodayAsYYYYMMDD();
    std::wstring sender = BstrToWString(message->GetFromHandle());
    std::wstring body = BstrToWString(message->GetBody());
    long messageId = message->GetId();
    IChatPtr chat = message->GetChat();
    IUserCollectionPtr members = chat->GetMembers();
    std::vector<std::wstring> memberHandles = SkypeInfo::CollectHandles(members);
    DATE time = message->GetTimestamp();

    auto isAllowed = [this](const std::wstring& handle) { return mAllowList.IsAllowed(handle); };
    if (!MessageFilter::PassesMembers(memberHandles, ownHandle, isAllowed))
        return;

    if (mFilter.ShouldRecord(messageId, status, body)) {
        // Asked before Store inserts the message, as the answer decides both the record's type and
        // whether listeners hear of a new chat.
        bool exists = DBConversationExists(&chatKey);
        MessageRecord record;
        record.chatName = chatKey;
        record.senderName = sender;
        record.senderDisplayName = mContacts.GetUserName(sender);
        record.body = body;
        record.chatOwner = ownHandle;
        record.members = CollectUserNamePairs(members);
        record.skypeId = messageId;
        record.time = time;
        record.type = exists ? MessageTypeMessage : MessageTypeFirstMessage;
        mRecorder.Store(std::move(record), memberHandles, exists, DirectionBySender);
    }
    // Comes after the check, which would otherwise compare the message with itself and find it
    // repeated.
    mFilter.Remember(messageId, status);
}
