/*
 * Empties an edit by deleting its selected text, leaving the clipboard alone.
 */
#include "window/ClearEdit.h"

void ClearEdit(HWND edit)
{
    ::SendMessageW(edit, EM_SETSEL, 0, ::GetWindowTextLengthW(edit));
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ::SendMessageW(edit, WM_CLEAR, 0, 0);
}
