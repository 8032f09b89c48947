/*
 * Sets up and tears down the simulated client, and makes a Skype object attached to it.
 * StartSimulatedClient has to run first, since creating the object needs this thread's COM
 * apartment.
 */
#include "SimulatedSkype.h"

#include "SkypeDriver.h"

#include <gtest/gtest.h>

ISkypePtr AttachSimulatedSkype()
{
    SkypeDriver_Start();
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    // Asking the loaded library for its class factory avoids any need for COM registration.
    auto getClassObject = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"SkypeAutomation.dll"), "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    EXPECT_EQ(S_OK, getClassObject(CLSID_Skype, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    ISkype* skype = nullptr;
    EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, __uuidof(ISkype), reinterpret_cast<void**>(&skype)));
    factory->Release();
    // False takes over the reference from CreateInstance without adding another.
    ISkypePtr attached(skype, false);
    attached->Attach(8, false);
    // The status is checked only after events have had time to arrive.
    SkypeDriver_WaitForEvents(2000);
    EXPECT_EQ(skypeAttachSuccess, attached->GetAttachmentStatus());
    return attached;
}

void StartSimulatedClient()
{
    CoInitialize(nullptr);
    SkypeDriver_Reset();
    SkypeDriver_SetCurrentUser(L"me", L"Myself", L"Me");
}

void StopSimulatedClient()
{
    SkypeDriver_Reset();
    CoUninitialize();
}
