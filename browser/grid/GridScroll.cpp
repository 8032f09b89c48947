#include "grid/GridScroll.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The scroll bar's range and page are ints: extent, page and one more must fit.
constexpr double MaxExtent = INT_MAX / 2;

// A row measured as 0 or less pixels high still counts one, so nothing
// divides by zero.
int AtLeastOne(int height)
{
    return std::max(1, height);
}

int Truncate(double value)
{
    return static_cast<int>(std::max(static_cast<double>(INT_MIN), std::min(static_cast<double>(INT_MAX), std::trunc(value))));
}

}  // namespace

bool GridScroll::RaiseRowUnit(int height)
{
    if (height == 0 || !(mRowUnit + 1e-12 < height))
        return false;
    mRowUnit = height;
    return true;
}

double GridScroll::Unit(size_t n) const
{
    if (n == 0 || mRowUnit * static_cast<double>(n) <= MaxExtent)
        return mRowUnit;
    return std::max(1.0, MaxExtent / static_cast<double>(n));
}

int GridScroll::Extent(size_t n) const
{
    return Truncate(Unit(n) * static_cast<double>(n));
}

GridScroll::Bar GridScroll::BarFor(size_t n, int clientHeight, const HeightOf& heightOf) const
{
    Bar bar;
    if (n == 0)
        return bar;
    // Only the last page is measured: the thumb at the bottom is the position
    // that ends the last row at the view's bottom, whatever the rows' heights.
    int last = BottomAlignedPosition(static_cast<int>(n - 1), n, clientHeight, heightOf);
    if (last <= 0)
        return bar;
    long long extent = Extent(n);
    bar.shown = true;
    bar.maximum = static_cast<int>(extent + 1);
    bar.page = static_cast<int>(extent + 2 - last);
    return bar;
}

size_t GridScroll::FirstVisible(int position, size_t n) const
{
    return static_cast<size_t>(std::max(0, position) / Unit(n));
}

int GridScroll::FirstTop(int position, size_t n, size_t first, int firstHeight) const
{
    double unit = Unit(n);
    return Truncate(firstHeight * (static_cast<double>(first) * unit - position) / unit);
}

int GridScroll::LineStep(size_t n, int firstMeasured) const
{
    // A line is the same share of a row whatever units the bar uses.
    double rowShare = firstMeasured > 0 ? mRowUnit / firstMeasured * mRowUnit / 30.0 / mRowUnit : 1.0 / 30.0;
    return Truncate(Unit(n) * rowShare);
}

int GridScroll::BottomAlignedPosition(int i, size_t n, int clientHeight, const HeightOf& heightOf) const
{
    if (i < 0 || static_cast<size_t>(i) >= n)
        return 0;
    // Up from row i to the row that reaches the view's top; rows overlap by
    // one pixel, so each adds its height less one.
    long long reach = 0;
    int first = i;
    int firstHeight = 1;
    for (; first >= 0; --first) {
        firstHeight = AtLeastOne(heightOf(static_cast<size_t>(first)));
        reach += firstHeight - 1;
        if (reach >= clientHeight)
            break;
    }
    if (first < 0)
        return 0;
    // The smallest position that shows row `first` on top, sticking out by
    // `above` pixels as FirstTop places it. The unit is read after measuring,
    // which may have raised it.
    double unit = Unit(n);
    double above = static_cast<double>(reach - clientHeight);
    return Truncate(std::ceil(first * unit + above * unit / firstHeight));
}

int GridScroll::EnsureVisiblePosition(int i, int position, size_t n, int clientHeight, const HeightOf& heightOf) const
{
    if (i < 0 || static_cast<size_t>(i) >= n)
        return position;
    int bottomAligned = BottomAlignedPosition(i, n, clientHeight, heightOf);
    int top = Truncate(i * Unit(n));
    if (top < position)
        return top;
    return std::max(position, bottomAligned);
}

int GridScroll::PositionAfterRowsAbove(int position, size_t before, size_t above, size_t n) const
{
    if (above == 0)
        return position;
    // Rounded, so that the same units give the same fraction of the first row.
    double rows = std::max(0, position) / Unit(before) + static_cast<double>(above);
    return Truncate(std::round(rows * Unit(n)));
}

int GridScroll::RowTop(int i, size_t first, int position, size_t n, const HeightOf& heightOf) const
{
    if (first >= n)
        return 1;
    int firstHeight = heightOf(first);
    if (i == static_cast<int>(first))
        return FirstTop(position, n, first, firstHeight);
    double unit = Unit(n);
    long long top = Truncate((unit * (first + 1) - position) / unit * (firstHeight + 1));
    for (long long k = static_cast<long long>(first) + 1; k < i && static_cast<size_t>(k) < n; ++k)
        top += heightOf(static_cast<size_t>(k)) - 1;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, top)));
}

int GridScroll::HitTest(int y, size_t first, int position, size_t n, int clientHeight, const HeightOf& heightOf) const
{
    if (first >= n)
        return -1;
    double unit = Unit(n);
    long long top = Truncate((unit * (first + 1) - position) / unit * heightOf(first));
    if (y < top)
        return static_cast<int>(first);
    // Rows below the view are not walked: the point cannot be in them.
    for (size_t k = first + 1; k < n && top <= clientHeight && top <= y; ++k) {
        int h = heightOf(k);
        if (y >= top && y < top + h)
            return static_cast<int>(k);
        top += h - 1;
    }
    return -1;
}
