// Identifiers of the notification-area shell's resources.
#pragma once

#define IDR_TRAY_MENU 214
#define IDI_TRAY_MENU_IMAGES 216
