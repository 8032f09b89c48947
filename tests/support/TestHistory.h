// A real history for tests: the store library next to the test program on a
// database of the test's own, and chats stored through it.
#pragma once

#include <cstdint>
#include <string>

// Points the binding at the store library in the program's folder and at the
// database at path, after unloading whatever was loaded; loads nothing.
void PointStoreAt(const std::wstring& dbPath);

// PointStoreAt, then loads the store on that database (created when missing).
void LoadStoreAt(const std::wstring& dbPath);

// Makes folder the home of both settings files for the process, as set-up does.
void UseSettingsFolder(const std::wstring& folder);

// A chat "#me/$<contact>;<number>" of the user "me" and the contact: count
// messages a minute apart from day (a DATE), taking turns from the contact
// and from "me", the first one opening the chat. Its chat id.
int64_t StoreChat(const std::wstring& contact, int number, int count, double day);

// The contact's message "hi" at time (a DATE) opening the chat "#me/$<contact>;1"
// of the user "me" and the contact.
void StoreFirstMessage(const std::wstring& contact, double time, int32_t skypeId = 1);
