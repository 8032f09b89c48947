#include "storebinding/StoreLock.h"

#include "util/CriticalSection.h"

namespace {

CriticalSection& TheStoreLock()
{
    static CriticalSection lock;
    return lock;
}

}  // namespace

StoreLock::StoreLock() { TheStoreLock().Enter(); }
StoreLock::~StoreLock() { TheStoreLock().Leave(); }

void StoreLock::Create() { TheStoreLock(); }
