// A collection of objects taken at the moment it was asked for, counting
// from 1 as the automation library's collections do.
#pragma once

#include <string>
#include <vector>

#include "ComError.h"
#include "DispatchObject.h"

namespace SkypeServer {

template <class CollectionInterface, class ItemInterface>
class CollectionObject : public DispatchObject<CollectionInterface> {
public:
    // name: the interface's name, for failure injection ("IUserCollection").
    explicit CollectionObject(const wchar_t* name) : m_name(name) {}
    ~CollectionObject() override { Clear(); }

    // Takes over the reference the caller holds.
    void Append(ItemInterface* item) { m_items.push_back(item); }

    STDMETHODIMP get_Count(LONG* count) override
    {
        if (HRESULT failure = InjectedFailure((m_name + L"::get_Count").c_str(), __uuidof(CollectionInterface)))
            return failure;
        if (!count)
            return E_POINTER;
        *count = static_cast<LONG>(m_items.size());
        return S_OK;
    }

    STDMETHODIMP get_Item(LONG index, ItemInterface** item) override
    {
        if (HRESULT failure = InjectedFailure((m_name + L"::get_Item").c_str(), __uuidof(CollectionInterface)))
            return failure;
        if (!item)
            return E_POINTER;
        *item = nullptr;
        if (index < 1 || index > static_cast<LONG>(m_items.size()))
            return ReportError(__uuidof(CollectionInterface),
                               L"Index " + std::to_wstring(index) + L" is out of range (1 to " +
                                   std::to_wstring(m_items.size()) + L")",
                               E_INVALIDARG);
        *item = m_items[index - 1];
        (*item)->AddRef();
        return S_OK;
    }

protected:
    const std::wstring& Name() const { return m_name; }

    void Clear()
    {
        for (ItemInterface* item : m_items)
            item->Release();
        m_items.clear();
    }

private:
    std::wstring m_name;
    std::vector<ItemInterface*> m_items;
};

// Hands out a new collection named name (see CollectionObject) with one
// ItemObject for each record, made from the shared values and the record.
template <class ItemObject, class CollectionInterface, class Record, class... Shared>
HRESULT DeliverCollection(const wchar_t* name, const std::vector<Record>& records, CollectionInterface** out,
                          const Shared&... shared)
{
    auto* collection = new CollectionObject<CollectionInterface, typename ItemObject::InterfaceType>(name);
    for (const Record& record : records)
        collection->Append(new ItemObject(shared..., record));
    return Deliver(collection, out);
}

}  // namespace SkypeServer
