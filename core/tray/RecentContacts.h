// The recent-contacts model of the notification-area menu: users by how long
// ago their last message came, in five buckets, each sorted by display name.
// Rebuilt from the store as a whole and swapped in under its own lock, so the
// menu never reads a half-filled model. Its lock takes no other, and the
// store lock and this lock are never held together (README.md, "Lock order").
#pragma once

#include "ConvologStore.h"

#include <map>

// Bucket number (1 "Today" to 5 "Older than 1 month") -> its users.
using RecentBuckets = std::map<int, UserList>;

// The bucket of a whole number of days since the last message; 0 for none.
int RecentBucketOfDays(int days);
// Users of the store's answer, put into buckets and sorted stably by display name.
RecentBuckets BucketRecentUsers(const RecentUsersMap& byDays);

// Reads the store again; an empty answer leaves the model as it was.
void ReloadRecentContacts();
void ClearRecentContacts();
RecentBuckets CopyRecentContacts();
