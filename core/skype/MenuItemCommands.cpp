/*
 * Builds the same text for both actions; the item's identifier depends only on context, so DELETE
 * names what CREATE made.
 */
#include "skype/MenuItemCommands.h"

std::wstring MenuItemCommand(const std::wstring& action, const std::wstring& context,
                             const std::wstring& moduleFolder)
{
    return action + L" MENU_ITEM " + L"ConvologMenu" + context + L" CONTEXT " + context + L" CAPTION \"" +
           L"Convolog" + L"\" ICON \"" + moduleFolder + L"/Icon24.png" + L"\" ENABLED " + L"true";
}
