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

int GridScroll::LastPageUnits(size_t n, int clientHeight, const HeightOf& heightOf) const
{
    double unit = Unit(n);
    double accumulated = 0.0;
    long long sum = 0;
    for (size_t i = n; i-- > 0;) {
        int h = AtLeastOne(heightOf(i) - 1);
        accumulated += unit - h;
        sum += h;
        if (sum > clientHeight) {
            double inside = clientHeight - (sum - h);
            return Truncate(accumulated - (unit - h) + inside * (unit / h - 1.0));
        }
    }
    return Truncate(accumulated);
}

GridScroll::Bar GridScroll::BarFor(size_t n, int clientHeight, const HeightOf& heightOf) const
{
    Bar bar;
    if (n == 0)
        return bar;
    long long extent = Extent(n);
    long long lastPage = LastPageUnits(n, clientHeight, heightOf);
    if (lastPage + clientHeight >= extent + 1)
        return bar;
    bar.shown = true;
    bar.maximum = static_cast<int>(extent + 1);
    bar.page = static_cast<int>(std::min<long long>(INT_MAX, lastPage + clientHeight + 1));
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

double GridScroll::UnitsAbove(int i, size_t n, int clientHeight, const HeightOf& heightOf) const
{
    double unit = Unit(n);
    double units = 0.0;
    long long sum = 0;
    for (int r = i; r >= 0; --r) {
        int h = AtLeastOne(heightOf(static_cast<size_t>(r)) - 1);
        units += unit;
        if (sum + h > clientHeight)
            return (clientHeight - sum) * (unit / h) + units - 2 * unit;
        sum += h;
    }
    return units;
}

int GridScroll::BottomAlignedPosition(int i, size_t n, int clientHeight, const HeightOf& heightOf) const
{
    if (i < 0 || static_cast<size_t>(i) >= n)
        return 0;
    int target = Truncate(i * Unit(n));
    return std::max(0, target - Truncate(UnitsAbove(i, n, clientHeight, heightOf)));
}

int GridScroll::EnsureVisiblePosition(int i, int position, size_t n, int clientHeight, const HeightOf& heightOf) const
{
    if (i < 0 || static_cast<size_t>(i) >= n)
        return position;
    int target = Truncate(i * Unit(n));
    if (target < position)
        return target;
    int above = Truncate(UnitsAbove(i, n, clientHeight, heightOf));
    if (static_cast<long long>(position) + above >= target)
        return position;
    return std::max(0, target - above);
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
