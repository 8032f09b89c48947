/*
 * Binds the process to the store library beside the test program and writes chats through its
 * insert call. The store must be loaded before StoreChat or StoreFirstMessage runs, since both
 * write to whatever database is bound at that moment.
 */
#include "TestHistory.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

void PointStoreAt(const std::wstring& dbPath)
{
    UnLoadConvologStore();
    SetDBLibPath(ProgramFolder() + L"ConvologStore.dll");
    SetSQLitePath(ProgramFolder());
    SetDBPath(dbPath);
}

void LoadStoreAt(const std::wstring& dbPath)
{
    PointStoreAt(dbPath);
    LoadConvologStore();
}

void UseSettingsFolder(const std::wstring& folder)
{
    IniFile(PluginSettingsKind, folder).WriteString(SettingNames::HistoryApplication, SettingNames::SettingsPath, folder);
}

int64_t StoreChat(const std::wstring& contact, int number, int count, double day)
{
    const std::wstring name = L"#me/$" + contact + L";" + std::to_wstring(number);
    for (int i = 0; i < count; ++i) {
        // With count 3 the senders are the contact, "me" and the contact, at day, day + 1/1440 and
        // day + 2/1440: a DATE counts days, and a day has 1440 minutes.
        const MessageRecord record =
            MessageIn(name, MeAnd({contact}), i % 2 ? L"me" : contact,
                      contact + L" says " + std::to_wstring(number) + L"." + std::to_wstring(i), day + i / 1440.0,
                      i == 0 ? MessageTypeFirstMessage : MessageTypeMessage);
        // EXPECT, because ASSERT cannot stand in a function that returns a value.
        EXPECT_GT(DBInsertMessage(&record), 0);
    }
    return DBGetChatIdByName(&name);
}

void StoreFirstMessage(const std::wstring& contact, double time, int32_t skypeId)
{
    const MessageRecord message =
        MessageIn(L"#me/$" + contact + L";1", MeAnd({contact}), contact, L"hi", time, MessageTypeFirstMessage, skypeId);
    ASSERT_GT(DBInsertMessage(&message), 0);
}
