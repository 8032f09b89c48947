// The Security page's rows: every contact keeps its own setting, also when
// two share a display name or one has none.
#include "dialogs/SecurityList.h"

#include "MemoryIniFile.h"

#include <gtest/gtest.h>

namespace {

// bob and carol are both "Bob"; dave has no display name.
void LoadContacts(SecurityList& list, IIniFile& file)
{
    list.Load(&file, { L"carol", L"bob", L"dave", L"alice", L"bob" }, [](const std::wstring& handle) -> std::wstring {
        if (handle == L"alice")
            return L"Alice";
        if (handle == L"bob" || handle == L"carol")
            return L"Bob";
        return L"";
    });
}

TEST(SecurityListTest, RowsAreSortedByNameAndEachKeepsItsHandleAndValue)
{
    MemoryIniFile file;
    file.values[{ L"AllowHistory", L"carol" }] = L"0";
    SecurityList list;
    LoadContacts(list, file);
    ASSERT_EQ(list.rows().size(), 4u) << "a handle met twice gives one row";
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        { L"Alice", L"alice" }, { L"Bob", L"bob" }, { L"Bob", L"carol" }, { L"dave", L"dave" } };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.rows()[i].displayName, expected[i].first);
        EXPECT_EQ(list.rows()[i].handle, expected[i].second);
    }
    EXPECT_TRUE(list.rows()[1].allowed) << "a missing key reads as allowed";
    EXPECT_FALSE(list.rows()[2].allowed);
}

TEST(SecurityListTest, SaveWritesEveryContactsOwnValueInHandleOrder)
{
    MemoryIniFile file;
    SecurityList list;
    LoadContacts(list, file);
    list.SetAllowed(2, false);  // carol, the second "Bob"
    list.SetAllowed(3, false);  // dave, who has no display name
    list.Save(&file);
    EXPECT_EQ(file.writtenKeys, (std::vector<std::wstring>{ L"alice", L"bob", L"carol", L"dave" }));
    EXPECT_EQ((file.values[{ L"AllowHistory", L"bob" }]), L"1");
    EXPECT_EQ((file.values[{ L"AllowHistory", L"carol" }]), L"0");
    EXPECT_EQ((file.values[{ L"AllowHistory", L"dave" }]), L"0");

    list.SetAll(true);
    list.Save(&file);
    for (const wchar_t* handle : { L"alice", L"bob", L"carol", L"dave" })
        EXPECT_EQ((file.values[{ L"AllowHistory", handle }]), L"1") << handle;
    list.SetAll(false);
    list.Save(&file);
    EXPECT_EQ((file.values[{ L"AllowHistory", L"alice" }]), L"0");
}

}  // namespace
