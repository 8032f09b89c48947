// Pictures of what is on the screen, for window tests: the area of one
// window (with whatever covers it) saved as a PNG file.
#pragma once

#include <windows.h>

#include <string>

// Captures the window's screen area and writes it to path; false on failure.
bool SaveWindowScreenshot(HWND hWnd, const std::wstring& path);

// "<name>.png" in the "screenshots" folder beside the running test program.
std::wstring ScreenshotPath(const std::wstring& name);

// Paints the window and its children now and keeps its picture under name.
void KeepWindowScreenshot(HWND window, const std::wstring& name);
