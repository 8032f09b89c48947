// A Win32 critical section and the scope that holds it.
#pragma once

#include <windows.h>

class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&mSection); }
    ~CriticalSection() { DeleteCriticalSection(&mSection); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { EnterCriticalSection(&mSection); }
    void Leave() { LeaveCriticalSection(&mSection); }
    // Enters only when no other thread holds the section.
    bool TryEnter() { return TryEnterCriticalSection(&mSection) != 0; }

private:
    CRITICAL_SECTION mSection;
};

class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section) : mSection(section) { mSection.Enter(); }
    ~CriticalSectionLock() { mSection.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& mSection;
};
