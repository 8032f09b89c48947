// Which text style paints each part of a row, by the row's direction. A
// direction other than incoming or outgoing, a grid without styles, or a
// style list that lacks the style, paints with the empty style.
#pragma once

#include "common/ColorAttributes.h"

ColorAttribute GetNameStyle(const ColorAttributes* styles, int direction);
ColorAttribute GetTimeStyle(const ColorAttributes* styles, int direction);
// The body and the row's background.
ColorAttribute GetMessageStyle(const ColorAttributes* styles, int direction);
// The header band of a chat's first row.
ColorAttribute GetHeaderStyle(const ColorAttributes* styles);
