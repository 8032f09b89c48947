/*
 * Produces the error results of the COM objects and holds the process-wide counters. A getter
 * calls InjectedFailure, which may wait, then looks for a failure set by the driver and passes its
 * text to ReportError.
 */
#include "ComError.h"

#include "DispatchObject.h"
#include "OperationHold.h"
#include "SimulatedClient.h"

namespace SkypeServer {

std::atomic<long>& LiveObjectCount()
{
    static std::atomic<long> count{0};
    return count;
}

std::atomic<long>& ServerLockCount()
{
    static std::atomic<long> count{0};
    return count;
}

HRESULT ReportError(REFIID iid, const std::wstring& text, HRESULT result)
{
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(L"Skype"));
        create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            // SetErrorInfo keeps its own reference, so both local ones are released here. If
            // creating the information fails, the caller still gets the result code, just without
            // text.
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return result;
}

HRESULT InjectedFailure(const wchar_t* operation, REFIID iid)
{
    // Waiting comes before the lookup, so a failure set while the call is held still takes effect.
    OperationHold::Instance().Pass(operation);
    std::wstring text;
    SimulatedClient& client = SimulatedClient::Instance();
    if (!client.HasFailures() || !client.FindFailure(operation, text))
        return S_OK;
    return ReportError(iid, text.empty() ? std::wstring(operation) + L" failed" : text);
}

HRESULT ReturnText(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace SkypeServer
