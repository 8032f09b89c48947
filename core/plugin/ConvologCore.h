// The root of one running Convolog inside a process: its own Skype object,
// the event handler with everything that hangs from it, the per-user folder,
// the settings files, logging and the store library. Everything here runs on
// the event thread.
#pragma once

#include "plugin/CComBase.h"
#include "plugin/SkypeExtmod.h"
#include "settings/UserPaths.h"
#include "skype/HistoryBrowserMakers.h"
#include "util/ComApartment.h"
#include "util/LogFiles.h"

#include "SkypeApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EventsHandler;
class DBEvents;

class ConvologCore : public CComBase<CSingleThreaded>, public InterfaceImpl<ISkypeExtmod> {
public:
    // Takes the first reference and sets itself up (Init). host is borrowed;
    // it is called back once, when the object is destroyed. The event handler
    // makes its history cache and window with makers. storeLoaded, when given,
    // runs after every store the object loads (the tray's contacts menu).
    ConvologCore(BSTR hostText, ISkypeExtmodHost* host, BSTR secondHostText, bool standalone,
                 HistoryBrowserMakers makers, std::function<void()> storeLoaded = nullptr);
    ~ConvologCore() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return CComBase::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CComBase::Release(); }
    HRESULT STDMETHODCALLTYPE Open(int* arg) override;
    HRESULT STDMETHODCALLTYPE ShowSettingsDlg(void* unused) override;
    HRESULT STDMETHODCALLTYPE Finalize() override;

    // Skype is available again: attach, take the new handle, menus, paths and store.
    void OnLogon();
    void Shutdown();
    // "CREATE" or "DELETE" of the menu item in every menu context.
    void MenuItemAction(const std::wstring& action);

    EventsHandler* handler() const { return m_handler.get(); }
    const std::wstring& profileFolder() const { return m_paths.profileFolder; }
    const UserPaths& paths() const { return m_paths; }

private:
    struct StoreLoadedHook {
        std::function<void()> call;
        void OnDBLoaded() { call(); }
    };

    void Init();
    // False, and nothing set up, when the signed-in user's handle cannot be a folder name.
    bool SetupPaths();

    _bstr_t m_hostText;
    _bstr_t m_secondHostText;
    ISkypeExtmodHost* m_host;
    // Entered by Init and left by Shutdown, after every COM object here is released.
    std::optional<ComApartment> m_apartment;
    ISkypePtr m_skype;
    std::unique_ptr<EventsHandler> m_handler;
    UserPaths m_paths;
    std::vector<std::wstring> m_menuContexts;
    bool m_standalone;
    HistoryBrowserMakers m_makers;
    LogFiles m_logFiles;
    bool m_shutDown = false;
    std::unique_ptr<DBEvents> m_dbEvents;
    StoreLoadedHook m_storeLoaded;
};

// The live plugin object; at most one exists.
extern ConvologCore* g_plugin;

// Opens the history for these contacts (empty: all) when a plugin object
// with a handler exists.
void OpenHistoryWindow(std::vector<std::wstring> handles);
