// A Skype object of the stand-in, made straight from its library (no
// registration needed) and attached to the simulated client, which the
// caller has set up and started.
#pragma once

#include "SkypeApi.h"
#include "SkypeDriver.h"

// Null when the stand-in's library or its class is missing.
inline ISkypePtr AttachSimulatedSkype()
{
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto getClassObject = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"SkypeAutomation.dll"), "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    if (getClassObject == nullptr ||
        getClassObject(CLSID_Skype, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK)
        return nullptr;
    ISkype* skype = nullptr;
    HRESULT made = factory->CreateInstance(nullptr, __uuidof(ISkype), reinterpret_cast<void**>(&skype));
    factory->Release();
    if (made != S_OK)
        return nullptr;
    ISkypePtr attached(skype, false);
    attached->Attach(8, false);
    SkypeDriver_WaitForEvents(2000);
    return attached;
}
