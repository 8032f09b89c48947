/*
 * Pins the exact text of one menu item command, with the icon name appended after the folder's own
 * backslash.
 */
#include "skype/MenuItemCommands.h"

#include <gtest/gtest.h>

TEST(MenuItemCommandTest, NamesTheItemContextCaptionIconAndState)
{
    EXPECT_EQ(L"DELETE MENU_ITEM ConvologMenuchat CONTEXT chat CAPTION \"Convolog\" "
              L"ICON \"C:\\lib\\/Icon24.png\" ENABLED true",
              MenuItemCommand(L"DELETE", L"chat", L"C:\\lib\\"));
}
