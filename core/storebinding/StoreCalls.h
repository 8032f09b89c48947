// The locked calls the store client (StoreWrappers.cpp) is made of. Only the
// client includes this header: the rest of Convolog reaches the store through
// the DB* functions.
#pragma once

#include "storebinding/StoreBinding.h"
#include "storebinding/StoreExports.h"
#include "storebinding/StoreLock.h"

// Runs use(exports) under StoreLock when the library is loaded; false when it is not.
template <typename Use>
bool WithLoadedStore(Use&& use)
{
    StoreLock lock;
    const StoreExports* store = LoadedStore();
    if (!store)
        return false;
    use(*store);
    return true;
}

// Calls an export under StoreLock; the fallback when the library or the export is missing.
template <typename Result, typename Export, typename... Args>
Result CallStore(Export StoreExports::*member, Result fallback, Args... args)
{
    Result result = fallback;
    WithLoadedStore([&](const StoreExports& store) {
        if (store.*member)
            result = (store.*member)(args...);
    });
    return result;
}

// For an export that returns a container the store owns and refills on its
// next call: a copy made under StoreLock; empty when anything is missing.
template <typename Container, typename Export, typename... Args>
Container CopyFromStore(Export StoreExports::*member, Args... args)
{
    Container copy;
    WithLoadedStore([&](const StoreExports& store) {
        if (!(store.*member))
            return;
        if (const Container* result = (store.*member)(args...))
            copy = *result;
    });
    return copy;
}
