// Identifiers of the history browser's dialogs.
#pragma once

// The yes-or-no question box.
#define IDD_ASK_QUESTION 183
#define IDC_QUESTION_TEXT 1046

// The About box and its illustration.
#define IDD_ABOUT 174
#define IDB_ABOUT 175
#define IDC_ABOUT_VERSION 1036

// The settings dialog: a tree of page names and the frame the pages sit in.
#define IDD_SETTINGS 171
#define IDC_SETTINGS_FRAME 1033
#define IDC_SETTINGS_TREE 1034

// The "Options" page.
#define IDD_OPTIONS_PAGE 172
#define IDC_SHOW_DELETE_WARNING 1018
#define IDC_DB_FOLDER 1000
#define IDC_BROWSE_FOLDER 1038
#define IDC_IMPORT_HISTORY 1041

// The "Security" page.
#define IDD_SECURITY_PAGE 187
#define IDC_SECURITY_LIST 1005
#define IDC_SELECT_ALL 1038
#define IDC_DESELECT_ALL 1022

// The "Grid settings" page and its font dialog.
#define IDD_GRID_SETTINGS_PAGE 167
#define IDC_STYLE_LIST 1020
#define IDC_BACKGROUND_COLOR 1021
#define IDC_TEXT_COLOR 1022
#define IDC_STYLE_FONT 1023
#define IDC_PREVIEW_CAPTION 1047
#define IDC_STYLE_PREVIEW 1027
#define IDD_FONT_DIALOG 1543
