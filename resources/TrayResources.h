// Identifiers of the notification-area shell's resources.
#pragma once

#define IDR_TRAY_MENU 214
