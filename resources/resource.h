// Identifiers of the core library's resources.
#pragma once

#define IDI_CONVOLOG 152
#define IDD_AUTOMATIC_START 210
#define IDD_IMPORT_HISTORY 201
#define IDC_IMPORT_PROGRESS 1042
#define IDC_IMPORT_TEXT 1043
