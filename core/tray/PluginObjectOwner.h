// The standalone mode's hold on its plugin object: the shell has it made when
// Skype reports that it is attached and deleted when Skype is not available.
#pragma once

#include "skype/HistoryBrowserMakers.h"

#include <functional>

class ConvologCore;

class PluginObjectOwner {
public:
    // storeLoaded runs after every store the plugin object loads; each object
    // gets makers for its history cache and window.
    PluginObjectOwner(std::function<void()> storeLoaded, HistoryBrowserMakers makers);
    ~PluginObjectOwner();
    PluginObjectOwner(const PluginObjectOwner&) = delete;
    PluginObjectOwner& operator=(const PluginObjectOwner&) = delete;

    // Makes the object unless one exists; it sets itself up and may stay inert.
    void Create();
    // Deletes the object when one exists.
    void Delete();

private:
    std::function<void()> m_storeLoaded;
    HistoryBrowserMakers m_makers;
    ConvologCore* m_plugin = nullptr;
};
