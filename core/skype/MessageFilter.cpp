/*
 * Decides by members, body and status whether a message is recorded, keeping only the last
 * remembered pair to recognise a repeat.
 */
#include "skype/MessageFilter.h"

#include "skype/SkypeStatuses.h"

#include <algorithm>

bool MessageFilter::PassesMembers(const std::vector<std::wstring>& members, const std::wstring& ownHandle,
                                  const IsAllowed& isAllowed)
{
    return std::any_of(members.begin(), members.end(), [&](const std::wstring& handle) {
        return handle != ownHandle && isAllowed(handle);
    });
}

bool MessageFilter::ShouldRecord(long messageId, long status, const std::wstring& body) const
{
    // Both parts must match: id 7 sent twice in a row is a repeat, id 7 sent and then read is not.
    bool repeated = messageId == mLastMessageId && status == mLastMessageStatus;
    return !body.empty() && (status == MessageSent || status == MessageRead) && !repeated;
}

void MessageFilter::Remember(long messageId, long status)
{
    mLastMessageId = messageId;
    mLastMessageStatus = status;
}
