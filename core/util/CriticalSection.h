// The critical sections of the core are ATL's: a section that lives exactly
// as long as the object that holds it, and the scope that holds the lock.
// The order in which every lock of the core and the browser is taken is
// written in one place: README.md, "Lock order".
#pragma once

#include <atlcore.h>

using CriticalSection = ATL::CComAutoCriticalSection;
using CriticalSectionLock = ATL::CComCritSecLock<ATL::CComAutoCriticalSection>;

// Enters only when no other thread holds the section; leave it with Unlock.
inline bool TryEnterSection(CriticalSection& section)
{
    return TryEnterCriticalSection(&section.m_sec) != 0;
}
