// A Skype API text command, created by its class id and sent through a
// Skype object.
#pragma once

#include <string>

#include "DispatchObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

class CommandObject : public DispatchObject<ICommand> {
public:
    STDMETHODIMP get_Command(BSTR* text) override
    {
        return ReadText(L"ICommand::get_Command", __uuidof(ICommand), m_text, text);
    }
    STDMETHODIMP put_Command(BSTR text) override
    {
        if (HRESULT failure = InjectedFailure(L"ICommand::put_Command", __uuidof(ICommand)))
            return failure;
        m_text.assign(text ? text : L"", text ? SysStringLen(text) : 0);
        return S_OK;
    }

    const std::wstring& Text() const { return m_text; }

private:
    std::wstring m_text;
};

}  // namespace SkypeServer
