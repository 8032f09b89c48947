/*
 * Scope objects lock and unlock one process-wide critical section.
 */
#include "storebinding/StoreLock.h"

#include "util/CriticalSection.h"

namespace {

CriticalSection& TheStoreLock()
{
    static CriticalSection lock;
    return lock;
}

}  // namespace

StoreLock::StoreLock() { TheStoreLock().Lock(); }
StoreLock::~StoreLock() { TheStoreLock().Unlock(); }

// Called just to construct the static lock.
void StoreLock::Create() { TheStoreLock(); }
