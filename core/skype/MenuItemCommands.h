// The Skype API commands that put Convolog's item into Skype's menus and
// take it out again.
#pragma once

#include <string>

// action is "CREATE" or "DELETE"; the icon path is the core library's folder
// (ending in "\") followed by "/Icon24.png".
std::wstring MenuItemCommand(const std::wstring& action, const std::wstring& context,
                             const std::wstring& moduleFolder);
