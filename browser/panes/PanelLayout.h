// The arithmetic of the collapsible panel: which splitter bars can still be
// dragged and where they go when panes collapse or open, or when the panel
// changes size. Bits of a state: 4 = Users, 2 = Calendar, 1 = Bookmarks.
#pragma once

namespace PanelLayout {

enum : int { kUsers = 4, kCalendar = 2, kBookmarks = 1, kAllCollapsed = 7 };
constexpr int kTitleHeight = 21;
constexpr int kSplitterBar = 4;

// A position of -1 leaves the bar where it is.
struct Splitter {
    bool resizable;
    int position;
};
struct Plan {
    Splitter outer;  // the Bookmarks pane below the inner splitter
    Splitter inner;  // Users above Calendar
};

struct Sizes {
    int panelHeight;
    int titleHeight;
    int outerHeight;
    int innerHeight;
    int outerPosition;
};
struct Ratios {
    double users;     // of the inner splitter's height less the bar
    double calendar;  // the same
    double bookmarks; // of the outer splitter's height less the bar
};

// After a pane toggled from the old state to the new one.
Plan Relayout(int oldState, int newState, const Sizes& sizes, const Ratios& ratios);
// After the panel changed size: where each bar goes, or -1.
int InnerPositionOnSize(int state, int panelHeight, int outerPosition);
int OuterPositionOnSize(int state, int panelHeight);
// The pane's share of its splitter when it is open, else the one it had.
double RatioOfOpenPane(int titleHeight, int paneHeight, int splitterHeight, double previous);

}  // namespace PanelLayout
