// The contacts a bookmark selects when it is opened. A bookmark keeps its
// contacts as "group:handle" keys; a key made under a date group ("Today",
// "Yesterday", ...) names the group the contact was in then, so it is moved
// to the group that holds the contact now.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// lastContact gives a contact's last-contact time (seconds since 1970).
std::vector<std::wstring> CurrentUserKeys(const std::vector<std::wstring>& storedKeys,
                                          const std::function<int64_t(const std::wstring& handle)>& lastContact);
