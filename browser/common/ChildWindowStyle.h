// The style of the browser's child windows: visible, and clipping their
// siblings and children, so that the splitters, panes and grid never paint
// over one another.
#pragma once

#include <windows.h>

constexpr DWORD kChildWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
