// Drives of each kind that the test prefix declares (scripts/wine-run.sh),
// each ending with a separator.
#pragma once

inline const wchar_t* const kOtherFixedDrive = L"F:\\";
inline const wchar_t* const kNetworkDrive = L"N:\\";
inline const wchar_t* const kRemovableDrive = L"R:\\";
// A folder of C: that is a link to the network drive's folder.
inline const wchar_t* const kFixedLinkToNetworkDrive = L"C:\\network-link\\";
