// What the grid benchmarks run against: the simulated client with "me" signed
// in and "alice" a contact (and any more asked for), attached in this thread,
// its contacts, and the rows' default styles.
#pragma once

#include "skype/SkypeInfo.h"
#include "common/ColorAttributes.h"

#include "MemoryIniFile.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class BenchClient {
public:
    explicit BenchClient(const std::vector<std::wstring>& moreContacts = {})
    {
        StartSimulatedClient();
        SkypeDriver_AddContact(L"alice", L"Alice Liddell", L"Alice");
        for (const std::wstring& handle : moreContacts)
            SkypeDriver_AddContact(handle.c_str(), handle.c_str(), handle.c_str());
        mSkype = AttachSimulatedSkype();
        if (mSkype == nullptr) {
            std::printf("the Skype stand-in did not start\n");
            return;
        }
        contacts = std::make_unique<SkypeInfo>(mSkype);
        MemoryIniFile none;
        styles.Load(&none);
    }
    ~BenchClient()
    {
        contacts.reset();
        mSkype = nullptr;
        StopSimulatedClient();
    }
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    bool Attached() const { return contacts != nullptr; }

    std::unique_ptr<SkypeInfo> contacts;
    ColorAttributes styles;

private:
    ISkypePtr mSkype;
};
