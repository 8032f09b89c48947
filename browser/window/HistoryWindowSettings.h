// The history window's own settings in [HistoryWindowParams]: where its
// splitter bar and window were and which bar showed below the grid. Values
// from the file are brought into what the window can use.
#pragma once

#include <windows.h>

#include <string>

class IIniFile;

enum BottomPaneState : int {
    NoBottomPane = 0,
    FindBarShown = 1,
    FilterBarShown = 2,
};

struct HistoryWindowSettings {
    static constexpr int kDefaultVertSplitterPos = 210;
    // The window is never smaller than this.
    static constexpr SIZE kMinimumSize = {400, 500};

    int vertSplitterPos = kDefaultVertSplitterPos;
    int bottomPaneState = NoBottomPane;
    RECT placement{};
    bool showBookmarkPane = false;  // written only

    // placement is the default for the placement keys; the placement read is
    // kept within the virtual screen, and one on no monitor gives the default.
    void Load(IIniFile& file);
    void Save(IIniFile& file) const;
};

// [HistoryWindowParams] key as a number; 0 when the text does not start with one.
int ReadHistoryWindowInt(const std::wstring& key, IIniFile& file, int defaultValue);
void ReadWindowRect(RECT& rect, IIniFile& file);
void WriteWindowRect(const RECT& rect, IIniFile& file);

// The placement brought to at least the minimum size, at most the virtual
// screen's, and into the virtual screen; fallback when it lies on no monitor.
RECT ClampPlacement(const RECT& wanted, const RECT& fallback);
