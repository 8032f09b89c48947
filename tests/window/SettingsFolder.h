// The window tests' own settings folder: test programs run side by side in
// one folder, so none of them may use the settings files next to itself.
#pragma once

#include <string>

// The application settings file of this test program, in a folder of its own.
const std::wstring& TestSettingsPath();
