// The calling thread's membership of a COM apartment, from construction to
// destruction. A thread already in an apartment of the other kind keeps it
// and is not uninitialized here.
#pragma once

#include <objbase.h>

class ComApartment {
public:
    explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED) : mResult(CoInitializeEx(nullptr, model)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(mResult))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // S_OK or S_FALSE when the thread is in the apartment.
    HRESULT result() const { return mResult; }

private:
    HRESULT mResult;
};
