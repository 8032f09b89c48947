#pragma once

#include <string>

// Full path of the file that holds this code (the core library).
std::wstring GetModulePath();
// Replaces a full path by its drive and directory, ending in "\".
void GetFolderOfPath(std::wstring& path);
