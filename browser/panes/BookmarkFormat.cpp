/*
 * Turns one bookmark into its line of settings text and back. Formatting writes the user keys, the
 * ids and the title in that order, and parsing cuts at the first two field marks. Formatting takes
 * the title as it is, so shortening it and replacing its control characters is a separate step for
 * the caller.
 */
#include "panes/BookmarkFormat.h"

#include "panes/TerminatedList.h"
#include "util/TextConversions.h"

namespace {

const wchar_t kPieceMark = L'!';
const wchar_t kFieldMark = L'|';
const size_t kTitleLength = 50;
const wchar_t kEllipsis[] = L"...";

bool IsControl(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// The title's first units up to the cut, less the first half of a surrogate
// pair that the cut would split: a title never ends in half a character.
std::wstring WholeCharactersBefore(const std::wstring& title, size_t cut)
{
    return title.substr(0, cut > 0 && IsHighSurrogate(title[cut - 1]) ? cut - 1 : cut);
}

}  // namespace

std::wstring BookmarkSection(const std::wstring& account)
{
    return L"Bookmarks" + account;
}

std::wstring BookmarkKey(int index)
{
    return L"User" + ToWString(index);
}

std::wstring ShortenTitle(const std::wstring& title)
{
    // A title of 51 units keeps 47 and gains 3, 50 in all; if the 47th is a high surrogate, 46 are
    // kept and the result has 49.
    std::wstring shown =
        title.size() <= kTitleLength ? title : WholeCharactersBefore(title, kTitleLength - 3) + kEllipsis;
    for (wchar_t& c : shown)
        if (IsControl(c))
            c = L'.';
    return shown;
}

std::wstring FormatBookmarkValue(const std::vector<std::wstring>& userKeys, const std::vector<int64_t>& messageIds,
                                 const std::wstring& title)
{
    std::vector<std::wstring> ids;
    // The unsigned step cuts the id to its low 32 bits: 4294967301 is written as 5 and 4294967295
    // as -1.
    for (int64_t id : messageIds)
        ids.push_back(ToWString(static_cast<int32_t>(static_cast<uint32_t>(id))));
    return JoinTerminated(userKeys, kPieceMark) + kFieldMark + JoinTerminated(ids, kPieceMark) + kFieldMark + title;
}

bool ParseBookmark(const std::wstring& value, std::vector<std::wstring>& userKeys, std::vector<int64_t>& messageIds,
                   std::wstring& title)
{
    const size_t first = value.find(kFieldMark);
    if (first == std::wstring::npos)
        return false;
    const size_t second = value.find(kFieldMark, first + 1);
    if (second == std::wstring::npos)
        return false;
    userKeys = SplitTerminated(value.substr(0, first), kPieceMark);
    // The ids are appended below, so old contents must go first; a value refused above leaves all
    // three outputs untouched.
    messageIds.clear();
    for (const std::wstring& id : SplitTerminated(value.substr(first + 1, second - first - 1), kPieceMark))
        messageIds.push_back(FromWString<int32_t>(id));
    // Takes further field marks along: "a!|5!|x|y" gives the title "x|y".
    title = value.substr(second + 1);
    return true;
}
