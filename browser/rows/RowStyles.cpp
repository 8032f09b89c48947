#include "rows/RowStyles.h"

namespace {

ColorAttribute StyleOf(const ColorAttributes* styles, int id)
{
    if (styles == nullptr || id < 0 || static_cast<size_t>(id) >= styles->styles().size())
        return ColorAttribute();
    return (*styles)[id];
}

ColorAttribute ByDirection(const ColorAttributes* styles, int direction, int incoming, int outgoing)
{
    if (direction == 1)
        return StyleOf(styles, incoming);
    if (direction == 0)
        return StyleOf(styles, outgoing);
    return ColorAttribute();
}

}  // namespace

ColorAttribute GetNameStyle(const ColorAttributes* styles, int direction)
{
    return ByDirection(styles, direction, IncomingContactName, OutgoingContactName);
}

ColorAttribute GetTimeStyle(const ColorAttributes* styles, int direction)
{
    return ByDirection(styles, direction, IncomingTimestamp, OutgoingTimestamp);
}

ColorAttribute GetMessageStyle(const ColorAttributes* styles, int direction)
{
    return ByDirection(styles, direction, IncomingMessage, OutgoingMessage);
}

ColorAttribute GetHeaderStyle(const ColorAttributes* styles)
{
    return StyleOf(styles, ChatHeader);
}
