// What the grid measured of one row. It lives with the grid, not in the row:
// a row's content is shared and fixed once it is built.
#pragma once

struct RowLayout {
    int height = 0;        // measured height in pixels, 0 until measured
    int headerHeight = 0;  // the chat-start band's height; 0 for other rows
    int stamp = 0;         // the grid's layout stamp at the last measuring
};
