/*
 * Creates a fresh command object for each text; CreateInstance only returns its failure, so that
 * is thrown by hand.
 */
#include "skype/SkypeCommand.h"

void SendSkypeCommand(ISkype* skype, const std::wstring& text)
{
    ICommandPtr command;
    HRESULT created = command.CreateInstance(CLSID_Command);
    if (FAILED(created))
        _com_issue_error(created);
    command->PutCommand(_bstr_t(text.c_str()));
    skype->SendCommand(command);
}
