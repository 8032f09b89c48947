#include "tray/RecentContacts.h"

#include "skype/ComUsers.h"
#include "storebinding/StoreWrappers.h"
#include "util/CriticalSection.h"

#include <algorithm>

namespace {

// Never held with StoreLock: the store is read first, the model swapped in after.
CriticalSection& RecentContactsLock()
{
    static CriticalSection lock;
    return lock;
}

RecentBuckets& Model()
{
    static RecentBuckets model;
    return model;
}

}  // namespace

int RecentBucketOfDays(int days)
{
    if (days == 0)
        return 1;
    if (days == 1)
        return 2;
    if (days >= 2 && days <= 7)
        return 3;
    if (days >= 8 && days <= 30)
        return 4;
    if (days >= 31 && days <= 365)
        return 5;
    // Negative days and those beyond 365 end here, and BucketRecentUsers drops their users.
    return 0;
}

// Days in ascending order; a later day's users go in front of those its bucket holds.
RecentBuckets BucketRecentUsers(const RecentUsersMap& byDays)
{
    RecentBuckets buckets;
    for (const auto& [days, users] : byDays) {
        const int bucket = RecentBucketOfDays(days);
        if (bucket == 0)
            continue;
        UserList& list = buckets[bucket];
        list.insert(list.begin(), users.begin(), users.end());
    }
    // Stable, so users whose names compare equal keep the order from above: those of day 5 before
    // those of day 3.
    for (auto& [bucket, users] : buckets)
        std::stable_sort(users.begin(), users.end(), CompareUsersByName);
    return buckets;
}

void ReloadRecentContacts()
{
    const RecentUsersMap byDays = DBGetRecentGroupsUsers();
    if (byDays.empty())
        return;
    RecentBuckets buckets = BucketRecentUsers(byDays);
    CriticalSectionLock lock(RecentContactsLock());
    // The old model leaves in the local variable, which is destroyed after the lock is released.
    Model().swap(buckets);
}

void ClearRecentContacts()
{
    CriticalSectionLock lock(RecentContactsLock());
    Model().clear();
}

RecentBuckets CopyRecentContacts()
{
    CriticalSectionLock lock(RecentContactsLock());
    return Model();
}
