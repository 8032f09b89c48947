// How bookmarks are kept in "HistoryApplicationSettings.ini": a section
// "Bookmarks<handle>" per signed-in user, keys User0, User1, ..., each value
// "key!key!|id!id!|title". There is no escaping: "!" and "|" inside a user
// key or an id do not survive. Ids are kept as their low 32 bits, signed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::wstring BookmarkSection(const std::wstring& account);
std::wstring BookmarkKey(int index);

// At most 50 UTF-16 units (47 and "..." for a longer text, one fewer before
// the "..." where the cut would split a surrogate pair), with every control
// character, line breaks included, shown as ".": a title cannot add lines,
// keys or sections to the settings file.
std::wstring ShortenTitle(const std::wstring& title);

std::wstring FormatBookmarkValue(const std::vector<std::wstring>& userKeys, const std::vector<int64_t>& messageIds,
                                 const std::wstring& title);
// False for a value that is no bookmark (empty, or without two "|").
bool ParseBookmark(const std::wstring& value, std::vector<std::wstring>& userKeys, std::vector<int64_t>& messageIds,
                   std::wstring& title);
