#include "tray/PluginObjectOwner.h"

#include "plugin/ConvologCore.h"

PluginObjectOwner::PluginObjectOwner(std::function<void()> storeLoaded, HistoryBrowserMakers makers)
    : m_storeLoaded(std::move(storeLoaded)), m_makers(std::move(makers))
{
}

PluginObjectOwner::~PluginObjectOwner()
{
    Delete();
}

// Neither host texts nor a host: the standalone object hands nothing back.
void PluginObjectOwner::Create()
{
    if (!m_plugin)
        m_plugin = new ConvologCore(nullptr, nullptr, nullptr, true, m_makers, m_storeLoaded);
}

// The pointer is cleared only once the object is gone: while its teardown
// runs, it still counts as the one that exists.
void PluginObjectOwner::Delete()
{
    if (!m_plugin)
        return;
    m_plugin->Release();
    m_plugin = nullptr;
}
