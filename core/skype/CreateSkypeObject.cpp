/*
 * Creates the Skype object through COM and runs it, giving null when either step fails.
 */
#include "skype/CreateSkypeObject.h"

ISkypePtr CreateSkypeObject()
{
    SkypePtr<IUnknown> object;
    if (FAILED(object.CreateInstance(CLSID_Skype, nullptr, CLSCTX_ALL)))
        return nullptr;
    if (FAILED(OleRun(object)))
        return nullptr;
    return ISkypePtr(object);
}
