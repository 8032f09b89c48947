// Which chat messages are recorded: those of chats with at least one other
// member whose history the user allows, with a body, with status 1 or 3, and
// not the same (id, status) as the last message that passed the member filter.
#pragma once

#include <functional>
#include <string>
#include <vector>

class MessageFilter {
public:
    using IsAllowed = std::function<bool(const std::wstring& handle)>;

    // True when a member other than the user is allowed.
    static bool PassesMembers(const std::vector<std::wstring>& members, const std::wstring& ownHandle,
                              const IsAllowed& isAllowed);
    bool ShouldRecord(long messageId, long status, const std::wstring& body) const;
    // Every message that passed the member filter is remembered, recorded or not.
    void Remember(long messageId, long status);

private:
    long mLastMessageId = -1;
    long mLastMessageStatus = -1;
};
