// Identifiers of the core library's resources.
#pragma once

#define IDI_CONVOLOG 152
#define IDD_AUTOMATIC_START 210
