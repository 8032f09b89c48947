/*
 * Computes bar positions from heights, ratios and state bits, where a set bit means a collapsed
 * pane. Relayout chooses the case by the new state and uses the old one to see which panes are
 * opening and need their height back from a ratio. The two OnSize functions place only bars that
 * collapsed panes pin to a title.
 */
#include "panes/PanelLayout.h"

namespace PanelLayout {

namespace {

// The bar's 4 pixels belong to no pane: a height of 204 at ratio 0.25 gives 200 * 0.25 = 50.
int Share(int height, double ratio)
{
    return static_cast<int>((height - kSplitterBar) * ratio);
}

}  // namespace

Plan Relayout(int oldState, int newState, const Sizes& sizes, const Ratios& ratios)
{
    const int H = sizes.panelHeight;
    const int T = sizes.titleHeight;
    const bool bookmarksWas = oldState & kBookmarks;
    const bool calendarWas = oldState & kCalendar;
    const bool usersWas = oldState & kUsers;
    // The ratio measures the pane below the bar, but a position counts from the top, hence the
    // complement.
    const int outerOpened = Share(sizes.outerHeight, 1 - ratios.bookmarks);

    int innerOpen = -1;
    if (usersWas)
        innerOpen = Share(sizes.innerHeight, ratios.users);
    else if (calendarWas)
        innerOpen = Share(sizes.innerHeight, 1 - ratios.calendar);

    switch (newState & kAllCollapsed) {
    case 0:
        return {{true, bookmarksWas ? outerOpened : -1}, {true, innerOpen}};
    case kBookmarks:
        return {{false, H - T}, {true, innerOpen}};
    case kCalendar: {
        // If only Calendar collapses, the outer bar stays and the inner one moves to a title's
        // height above it: 300 gives 279 with a title of 21.
        const int outer = (usersWas || bookmarksWas) ? outerOpened : sizes.outerPosition;
        return {{true, outer}, {false, outer - T}};
    }
    case kCalendar | kBookmarks:
        return {{false, H - T}, {false, H - 2 * T}};
    case kUsers:
        return {{true, (calendarWas || bookmarksWas) ? outerOpened : -1}, {false, T}};
    case kUsers | kBookmarks:
        return {{false, H - T}, {false, T}};
    default:  // Users and Calendar, or all three: Bookmarks takes the rest below its title
        return {{false, 2 * T}, {false, T}};
    }
}

int InnerPositionOnSize(int state, int panelHeight, int outerPosition)
{
    if (state & kUsers)
        return kTitleHeight;
    if (state & kCalendar)
        return (state & kBookmarks) ? panelHeight - 2 * kTitleHeight : outerPosition - kTitleHeight;
    return -1;
}

int OuterPositionOnSize(int state, int panelHeight)
{
    switch (state & kAllCollapsed) {
    case kBookmarks:
    case kCalendar | kBookmarks:
    case kUsers | kBookmarks:
        return panelHeight - kTitleHeight;
    case kUsers | kCalendar:
    case kAllCollapsed:
        return 2 * kTitleHeight;
    default:
        return -1;
    }
}

double RatioOfOpenPane(int titleHeight, int paneHeight, int splitterHeight, double previous)
{
    // A pane hardly higher than its title counts as collapsed: with a title of 21, 26 keeps the
    // previous ratio and 27 gives a new one. The second test keeps the divisor above zero.
    if (titleHeight + 5 >= paneHeight || splitterHeight <= kSplitterBar)
        return previous;
    return static_cast<double>(paneHeight) / (splitterHeight - kSplitterBar);
}

}  // namespace PanelLayout
