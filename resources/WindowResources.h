// Identifiers of the history window's resources: the frame, its toolbars and
// accelerators, and the find and filter bars.
#pragma once

#define IDS_HISTORY_WINDOW_TITLE 128
#define IDR_HISTORY_TOOLBAR 128
#define IDR_HISTORY_ACCELERATORS 109

// Toolbar buttons.
#define IDI_NAVIGATION 163
#define IDI_FILTER 150
#define IDI_SEARCH 151
#define IDI_OPTIONS 169
#define IDI_HELP 208
#define IDI_ABOUT 173

// Commands of the frame.
#define ID_CLOSE_WINDOW 105
// Kept in the toolbars' update-UI map; no button or menu item sends it yet.
#define ID_TOOLBAR_RESERVED 112
#define ID_OPTIONS 113
#define ID_ABOUT 117
#define ID_HELP 119
#define ID_NAVIGATION 32780
#define ID_BOOKMARK_PANE 32782
#define ID_FILTER 32783
#define ID_SEARCH 32785

// The find bar and the filter bar below the grid.
#define IDD_FIND_BAR 137
#define IDD_FILTER_BAR 161
#define IDI_ARROW_LEFT 145
#define IDI_ARROW_RIGHT 146
#define IDI_CLEAR 179
#define IDC_BAR_TEXT 1000
#define IDC_BAR_NEXT 1001
#define IDC_BAR_PREVIOUS 1002
#define IDC_BAR_CLEAR 1003
#define IDC_USE_MASK 1018
