// The menu item of a menu-item-clicked event.
#pragma once

#include "ClientData.h"
#include "DispatchObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

// The item is taken by value and moved in, so id and caption stay as they were at the click. Both
// getters hand ReadText their own full name and the interface id along with the value.
class MenuItemObject : public DispatchObject<IPluginMenuItem> {
public:
    explicit MenuItemObject(MenuItemData item) : m_item(std::move(item)) {}

    STDMETHODIMP get_Id(BSTR* id) override
    {
        return ReadText(L"IPluginMenuItem::get_Id", __uuidof(IPluginMenuItem), m_item.id, id);
    }
    STDMETHODIMP get_Caption(BSTR* caption) override
    {
        return ReadText(L"IPluginMenuItem::get_Caption", __uuidof(IPluginMenuItem), m_item.caption, caption);
    }

private:
    MenuItemData m_item;
};

}  // namespace SkypeServer
