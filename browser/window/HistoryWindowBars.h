// Builds the history window's bars: the two toolbars with their buttons as
// two bands of one row in a rebar along the top, and the status bar along
// the bottom with the progress bar inside it. The window owns the bars; this
// only makes and places them.
#pragma once

#include "window/CHistoryStatusBar.h"
#include "window/SHToolBar.h"

#include "atlctrls.h"

// An image list that a toolbar shows but does not own.
struct OwnedImageList : WTL::CImageList {
    ~OwnedImageList() { Destroy(); }
};

class HistoryWindowBars {
public:
    HistoryWindowBars(HWND frame, SHToolBar& leftToolBar, WTL::CImageList& leftImages, SHToolBar& rightToolBar,
                      WTL::CImageList& rightImages, CHistoryStatusBar& statusBar, WTL::CProgressBarCtrl& progressBar);

    // Both toolbars, made from the toolbar resource, emptied and given their
    // buttons, in a new rebar; returns the rebar.
    HWND CreateToolBars();
    // The status bar with the default GUI font; returns it.
    HWND CreateStatusBar();
    // The progress bar inside the status bar, hidden until a load shows it.
    void CreateProgressBar();
    // The progress bar near the status bar's right end, for its present size.
    void PlaceProgressBar();

private:
    HWND mFrame;
    SHToolBar& mLeftToolBar;
    WTL::CImageList& mLeftImages;
    SHToolBar& mRightToolBar;
    WTL::CImageList& mRightImages;
    CHistoryStatusBar& mStatusBar;
    WTL::CProgressBarCtrl& mProgressBar;
};
