// The critical sections of the core are ATL's: a section that lives exactly
// as long as the object that holds it, and the scope that holds the lock.
#pragma once

#include <atlcore.h>

using CriticalSection = ATL::CComAutoCriticalSection;
using CriticalSectionLock = ATL::CComCritSecLock<ATL::CComAutoCriticalSection>;
