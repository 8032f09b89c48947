// Identifiers of the history browser's navigation panel's resources: its panes and trees.
#pragma once

// Pane titles: open and collapsed chevrons, and their grey forms under the mouse.
#define IDI_PANE_OPEN 195
#define IDI_PANE_COLLAPSED 196
#define IDI_PANE_OPEN_HOT 198
#define IDI_PANE_COLLAPSED_HOT 199

// Dates tree.
#define IDI_DATE_YEAR 155
#define IDI_DATE_SUMMER 154
#define IDI_DATE_WINTER 156
#define IDI_DATE_SPRING 153
#define IDI_DATE_AUTUMN 147
#define IDI_DATE_DAY 166
#define IDI_DATE_CHAT 176
#define IDR_DATES_MENU 184
#define ID_DATES_EXPAND_ALL 32800
#define ID_DATES_CLEAR_HISTORY 32792

// Contacts tree (the clock of a date group is the chat clock, 176).
#define IDI_USERS_GROUP 182
#define IDI_USER_RECORDED 181
#define IDI_USER_NOT_RECORDED 200
#define IDI_USERS_RECENT 206
#define IDI_USERS_ALL 207
#define IDR_USERS_MENU 185
#define ID_USERS_ALLOW_HISTORY 32798
#define ID_USERS_CLEAR_HISTORY 32799

// Bookmarks tree.
#define IDI_BOOKMARK 180
#define IDR_BOOKMARK_MENU 165
#define ID_DELETE_BOOKMARK 32789
