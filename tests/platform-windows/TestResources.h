// Resource ids of the window-layer test program.
#pragma once

#define IDD_MODAL 100
#define IDD_RESIZE_BAR 101
#define IDD_MESSAGES 102
#define IDR_SAMPLE 128
#define IDS_SAMPLE_TITLE 128
#define IDC_BAR_CLEAR 1003
#define IDC_BAR_EDIT 1000
#define IDC_BAR_CHECK 1018
#define IDC_BAR_NEXT 1001
#define ID_SAMPLE_FIRST 200
#define ID_SAMPLE_SECOND 201
#define ID_SAMPLE_THIRD 202
