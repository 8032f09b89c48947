// The small COM-style object base the plugin object is built on: one
// reference count shared by the object and its interface, counted without
// interlocking because every call comes on the thread that created the object.
#pragma once

#include <windows.h>

class CObjRoot {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    virtual ~CObjRoot() = default;
    LONG m_refCount = 0;
};

struct CSingleThreaded {
    static LONG Increment(LONG& value) { return ++value; }
    static LONG Decrement(LONG& value) { return --value; }
};

template <class ThreadModel>
class CComBase : public virtual CObjRoot, public ThreadModel {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ThreadModel::Increment(m_refCount); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG count = ThreadModel::Decrement(m_refCount);
        if (count == 0)
            delete this;
        return count;
    }
};

// The interface part; its AddRef and Release are the object's.
template <class Interface>
class InterfaceImpl : public virtual CObjRoot, public Interface {
};
