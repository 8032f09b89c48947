// Identifiers of the history browser's dialogs.
#pragma once

// The yes-or-no question box.
#define IDD_ASK_QUESTION 183
#define IDC_QUESTION_TEXT 1046

// The About box and its illustration.
#define IDD_ABOUT 174
#define IDB_ABOUT 175
#define IDC_ABOUT_VERSION 1036
