// Tests and benchmarks look at the state record behind a grid window, and at
// the selection and the scroll model the record works through.
#pragma once

#include "grid/CDataGridWTL.h"

struct GridTestAccess {
    static _DG_LIST& List(CDataGridWTL& grid) { return *grid.mList; }
    static GridSelection& Selection(CDataGridWTL& grid) { return grid.mList->mSelection; }
    static const GridScroll& Scroll(CDataGridWTL& grid) { return grid.mList->mScroll; }
    // Held as the loader or the event thread holds it.
    static CriticalSection& RowLock(CDataGridWTL& grid) { return grid.mList->mRowLock; }
};

// The grid's state record.
inline _DG_LIST& GridList(CDataGridWTL& grid)
{
    return GridTestAccess::List(grid);
}
