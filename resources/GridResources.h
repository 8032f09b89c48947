// Identifiers of the history browser's message grid's resources.
#pragma once

// Row icons: a message, a call, a chat's header band; the bookmark command's picture.
#define IDI_ROW_MESSAGE 177
#define IDI_ROW_CALL 211
#define IDI_CHAT_HEADER 194
#define IDI_ADD_BOOKMARK 209

// The grid's and the text overlay's context menus, and their commands.
#define IDR_GRID_MENU 132
#define IDR_OVERLAY_MENU 133
#define ID_GRID_COPY 32775
#define ID_GRID_DELETE 32776
#define ID_GRID_COPY_TEXT 32777
#define ID_GRID_ADD_BOOKMARK 32788

// The delete confirmation.
#define IDD_REMOVE_MESSAGE 170
#define IDC_REMOVE_ASK_AGAIN 1018
#define IDC_REMOVE_BOOKMARKS 1035
#define IDC_REMOVE_QUESTION 1048
