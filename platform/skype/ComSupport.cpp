// The compiler-support functions that comdef.h and comutil.h declare and the
// MinGW-w64 runtime does not ship (there is no libcomsupp): raising _com_error
// with an object's error information, and the narrow/wide conversions of
// _bstr_t.
#include <windows.h>

#include <ole2.h>
#include <comdef.h>

// Takes the object's error information only when the object says it has some
// for this interface, so a stale error of another call is never reported.
void WINAPI _com_issue_errorex(HRESULT result, IUnknown* object, REFIID iid)
{
    IErrorInfo* info = nullptr;
    ISupportErrorInfo* support = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)))) {
        if (support->InterfaceSupportsErrorInfo(iid) == S_OK && GetErrorInfo(0, &info) != S_OK)
            info = nullptr;
        support->Release();
    }
    __mingw_com_error_handler(result, info);
}

namespace _com_util {

BSTR WINAPI ConvertStringToBSTR(const char* text)
{
    if (!text)
        return nullptr;
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, length > 0 ? length - 1 : 0);
    if (!result)
        _com_issue_error(E_OUTOFMEMORY);
    MultiByteToWideChar(CP_ACP, 0, text, -1, result, length);
    return result;
}

// The result is freed by _bstr_t with delete[].
char* WINAPI ConvertBSTRToString(BSTR text)
{
    if (!text)
        return nullptr;
    int length = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)) + 1, nullptr, 0, nullptr, nullptr);
    char* result = new char[length > 0 ? length : 1]();
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)) + 1, result, length, nullptr, nullptr);
    return result;
}

}  // namespace _com_util
