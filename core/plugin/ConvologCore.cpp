#include "plugin/ConvologCore.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "skype/EventsHandler.h"
#include "skype/MenuItemCommands.h"
#include "skype/SkypeCommand.h"
#include "skype/SkypeFailures.h"
#include "skype/ComUsers.h"
#include "skype/CreateSkypeObject.h"
#include "storebinding/DBEvents.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreLock.h"
#include "storebinding/StorePaths.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"
#include "util/ModulePath.h"
#include "util/TextConversions.h"

#include <cstdio>

ConvologCore* g_plugin = nullptr;

namespace {

// The first call returns the size with the terminating null, the second the length without it, so
// the resize cuts the terminator off: for "abc" 4, then 3. A variable that is not set gives an
// empty text.
std::wstring EnvironmentValue(const wchar_t* name)
{
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::wstring();
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, &value[0], size));
    return value;
}

const wchar_t* const kHostedMenuContexts[] = {L"call", L"myself", L"TOOLS", L"contact", L"chat"};

}  // namespace

ConvologCore::ConvologCore(BSTR hostText, ISkypeExtmodHost* host, BSTR secondHostText, bool standalone,
                           HistoryBrowserMakers makers, std::function<void()> storeLoaded)
    : m_hostText(hostText), m_secondHostText(secondHostText), m_host(host), m_standalone(standalone),
      m_makers(std::move(makers)), m_storeLoaded{std::move(storeLoaded)}
{
    TRACE_METHOD("ConvologCore::ConvologCore");
    AddRef();
    g_plugin = this;
    m_dbEvents = std::make_unique<DBEvents>();
    if (m_storeLoaded.call)
        m_dbEvents->HookDBLoaded(&m_storeLoaded);
    StoreLock::Create();
    Init();
}

ConvologCore::~ConvologCore()
{
    TRACE_METHOD("ConvologCore::~ConvologCore");
    Shutdown();
    if (m_host) {
        m_host->ExtmodReleased(m_hostText.GetBSTR());
        m_host = nullptr;
    }
    // DBEvents was given the address of m_storeLoaded, a member declared later and therefore
    // destroyed earlier. Resetting here ends DBEvents while that hook still exists.
    m_dbEvents.reset();
    g_plugin = nullptr;
}

void ConvologCore::Init()
{
    m_apartment.emplace();
    m_skype = CreateSkypeObject();
    if (!m_skype) {
        ShowMessageBox(nullptr, L"Create Skype object failed", L"Caption", MB_ICONINFORMATION);
        return;
    }
    RunLogged([&] {
        m_skype->Attach(8, false);
        if (m_skype->GetAttachmentStatus() != skypeAttachSuccess)
            return;
        if (!SetupPaths())
            return;
        TRACE_METHOD("ConvologCore::Init");
        if (!m_standalone) {
            m_menuContexts.assign(std::begin(kHostedMenuContexts), std::end(kHostedMenuContexts));
            MenuItemAction(L"CREATE");
        }
        std::wstring ownHandle = BstrToWString(m_skype->GetCurrentUser()->GetHandle());
        m_handler = std::make_unique<EventsHandler>(m_skype, ownHandle, m_paths, m_makers, [this] { OnLogon(); });
        if (!m_standalone)
            m_handler->CheckSkypeOptions();
    });
}

bool ConvologCore::SetupPaths()
{
    std::wstring moduleFolder = GetModulePath();
    GetFolderOfPath(moduleFolder);
    if (m_skype) {
        std::wstring handle = BstrToWString(m_skype->GetCurrentUser()->GetHandle());
        if (!IsUsableFolderName(handle)) {
            LogWPrintf(L"The signed-in user's handle '%ls' cannot name a folder; nothing is recorded", handle.c_str());
            return false;
        }
        m_paths = ComputeUserPaths(moduleFolder, EnvironmentValue(L"USERPROFILE"), handle);
        CreateDirectoryW(m_paths.profileFolder.c_str(), nullptr);
    } else if (m_paths.moduleFolder.empty()) {
        m_paths = ComputeUserPaths(moduleFolder, L"", L"");
    }

    // This file comes first: naming the profile folder makes it the plugin settings file for later
    // IniFile objects, and its SettingsPath entry tells where the application settings lie. An
    // entry that already has a value is kept.
    IniFile pluginSettings(PluginSettingsKind, m_paths.profileFolder);
    std::wstring settingsPath;
    pluginSettings.ReadString(settingsPath, SettingNames::HistoryApplication, SettingNames::SettingsPath, L"");
    if (settingsPath.empty())
        pluginSettings.WriteString(SettingNames::HistoryApplication, SettingNames::SettingsPath, m_paths.profileFolder);

    IniFile settings(ApplicationSettingsKind, L"");
    std::wstring loggingInfo;
    settings.ReadString(loggingInfo, SettingNames::Logging, SettingNames::LoggingInfo, L"0");
    if (FromWString<bool>(loggingInfo))
        m_logFiles.Open(m_paths.profileFolder);

    SetDBLibPath(m_paths.storeLibrary);
    SetSQLitePath(m_paths.moduleFolder);

    std::wstring dbPath;
    settings.ReadString(dbPath, SettingNames::DB, SettingNames::Path, m_paths.defaultDatabase);
    // Written back so that the file names the database even when the default was used.
    settings.WriteString(SettingNames::DB, SettingNames::Path, dbPath);
    SetDBPath(dbPath);
    LoadConvologStore();
    return true;
}

void ConvologCore::OnLogon()
{
    TRACE_METHOD("ConvologCore::OnLogon");
    if (m_skype)
        m_skype->Attach(8, false);
    if (m_handler && m_skype)
        m_handler->SetOwnHandle(BstrToWString(m_skype->GetCurrentUser()->GetHandle()));
    if (!m_standalone)
        MenuItemAction(L"CREATE");
    SetupPaths();
}

// The order matters: deleting the menu items needs m_skype and the context list, and the COM
// objects must be released before the apartment is left. The flag makes the destructor's call do
// nothing after Finalize.
void ConvologCore::Shutdown()
{
    TRACE_METHOD("ConvologCore::Shutdown");
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (!m_standalone) {
        MenuItemAction(L"DELETE");
        m_menuContexts.clear();
    }
    UnLoadConvologStore();
    m_skype = nullptr;
    m_handler.reset();
    m_apartment.reset();
    m_logFiles.Close();
}

void ConvologCore::MenuItemAction(const std::wstring& action)
{
    TRACE_METHOD("ConvologCore::MenuItemAction");
    for (const std::wstring& context : m_menuContexts) {
        std::wstring command = MenuItemCommand(action, context, m_paths.moduleFolder);
        // Caught inside the loop, so a command that fails in one context does not keep the others
        // from being sent.
        try {
            if (m_skype)
                SendSkypeCommand(m_skype, command);
        } catch (...) {
            LogWPrintf(L"\r\n Menu item action failed %ls \r\n", command.c_str());
        }
    }
}

HRESULT ConvologCore::QueryInterface(REFIID iid, void** out)
{
    // The cast selects the ISkypeExtmod base, since the host uses the returned pointer as that
    // interface.
    return QueryOneInterface(static_cast<ISkypeExtmod*>(this), IID_ISkypeExtmod, iid, out);
}

HRESULT ConvologCore::Open(int* arg)
{
    TRACE_METHOD("ConvologCore::Open");
    HRESULT result = E_UNEXPECTED;
    RunLogged([&] {
        if (m_skype && m_handler && arg && *arg == 0) {
            IUserCollectionPtr users = m_skype->GetFriends();
            // An emptied collection stands for all contacts. Any argument but a pointer to 0 opens
            // nothing and still gives S_OK.
            users->RemoveAll();
            m_handler->PluginMenuItemClicked(nullptr, users, 4, nullptr);
        }
        result = S_OK;
    });
    return result;
}

HRESULT ConvologCore::ShowSettingsDlg(void* unused)
{
    TRACE_METHOD("ConvologCore::ShowSettingsDlg");
    return S_OK;
}

HRESULT ConvologCore::Finalize()
{
    TRACE_METHOD("ConvologCore::Finalize");
    HRESULT result = E_UNEXPECTED;
    RunLogged([&] {
        Shutdown();
        result = S_OK;
    });
    // This may delete the object, so the result is kept in a local and no member is used
    // afterwards.
    Release();
    return result;
}

void OpenHistoryWindow(std::vector<std::wstring> handles)
{
    if (g_plugin && g_plugin->handler())
        g_plugin->handler()->OpenHistory(handles);
}
