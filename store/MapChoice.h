// Whether SQLite may read a database file through a memory map.
#pragma once

#include <string>

// True only for an existing file that really lies on a local fixed drive,
// wherever the links and mount points of its path lead. A page of a map that
// the drive cannot serve is an exception that ends the process, not an error
// code, so files on shares, on removable drives and on drives whose type
// cannot be told, and files that cannot be opened to ask, are read without one.
bool MayMapFile(const std::wstring& path);
