// Reads the members of a Skype user collection as chat users.
#pragma once

#include "ConvologStore.h"

#include <functional>

struct IUser;
struct IUserCollection;

// The handle, and as display name the display name, else the full name, else
// the handle; false when one of the user's calls failed.
bool ReadSkypeUser(IUser& user, ChatUser& result);

// Calls visit for each member, item 1 first, reading the count again before
// every item (the collection may change while it is walked); a failing call
// ends the walk.
void ForEachSkypeUser(IUserCollection& users, const std::function<void(const ChatUser&)>& visit);
