// A real history for tests: the store library next to the test program on a
// database of the test's own, and chats stored through it.
#pragma once

#include <cstdint>
#include <string>

// Loads the store library from the program's folder on the database at path
// (created when missing), after unloading whatever was loaded.
void LoadStoreAt(const std::wstring& dbPath);

// Makes folder the home of both settings files for the process, as set-up does.
void UseSettingsFolder(const std::wstring& folder);

// A chat "#me/$<contact>;<number>" of the user "me" and the contact: count
// messages a minute apart from day (a DATE), taking turns from the contact
// and from "me", the first one opening the chat. Its chat id.
int64_t StoreChat(const std::wstring& contact, int number, int count, double day);
