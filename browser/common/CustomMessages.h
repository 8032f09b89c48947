// The messages by which the panes, the grid and the dialogs ask the history
// window (their top-level window) to act, and the grid and the panes talk to
// themselves. Sent, not posted, unless the sender's comment says otherwise.
#pragma once

#include <windows.h>

enum CustomMessage : UINT {
    UM_ADD_BOOKMARK = WM_USER + 201,
    UM_RELOAD_CACHE = WM_USER + 202,
    UM_DELETE_USERS_MESSAGES = WM_USER + 203,
    UM_SPLITTER_RESIZED = WM_USER + 204,
    // wParam and lParam: those of the dates tree's "Clear history" command.
    UM_DELETE_PERIOD_MESSAGES = WM_USER + 205,
    // Sent by the grid once "Delete" was confirmed; lParam: the const
    // std::vector of {chat id, message id} pairs the question was about.
    UM_MESSAGES_DELETING = WM_USER + 206,
    UM_ROW_UNIT_CHANGED = WM_USER + 207,
    UM_GRID_DIRTY = WM_USER + 208,
    UM_FILTER_CHANGED = WM_USER + 209,
    UM_FIND_PREVIOUS = WM_USER + 210,
    UM_FIND_NEXT = WM_USER + 211,
    UM_IMPORT_HISTORY = WM_USER + 212,
    // wParam: the bookmark's tree item (0: nothing to go to).
    UM_GO_TO_BOOKMARK = WM_USER + 213,
    // wParam: the selected dates-tree item.
    UM_DATE_CHANGED = WM_USER + 214,
    UM_TREE_SELECTION_CHANGED = WM_USER + 215,
    UM_SELECT_GRID_CHAT = WM_USER + 216,
    UM_UPDATE_HISTORY = WM_USER + 217,
    UM_PANEL_RELAYOUT = WM_USER + 218,
    UM_UPDATE_STATUS_TEXT = WM_USER + 219,
    UM_HISTORY_CHANGED = WM_USER + 220,
    UM_RELOAD_USER_LIST = WM_USER + 221,
    UM_PLACE_PROGRESS_BAR = WM_USER + 222,
};

// The top-level window that holds a pane, the grid or a dialog page: the
// window these messages go to.
inline HWND TopLevelWindowOf(HWND hWnd) { return ::GetAncestor(hWnd, GA_ROOT); }
