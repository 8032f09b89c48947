/*
 * Carries one yes-or-no setting between the settings file and a check box; a file without the key
 * supplies "1", in line with mAsk's initial true.
 */
#include "common/RemoveMessageLogic.h"

#include "settings/IIniFile.h"
#include "util/TextConversions.h"

void RemoveMessageLogic::Load(IIniFile* file)
{
    std::wstring value;
    mAsk = FromWString<bool>(file->ReadString(value, L"RemoveMessage", L"Show", L"1"));
}

void RemoveMessageLogic::Save(IIniFile* file)
{
    file->WriteString(L"RemoveMessage", L"Show", ToWString<bool>(mAsk));
}

void RemoveMessageLogic::AttachCheckBox(HWND dialog, int controlId)
{
    mCheckBox = GetDlgItem(dialog, controlId);
    SendMessageW(mCheckBox, BM_SETCHECK, mAsk ? BST_CHECKED : BST_UNCHECKED, 0);
}
