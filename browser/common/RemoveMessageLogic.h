// Whether to ask before messages are deleted: [RemoveMessage] Show, edited by
// the confirmation's check box and by a check box of the settings dialog.
#pragma once

#include "settings/IParam.h"

#include <windows.h>

class RemoveMessageLogic : public IParam {
public:
    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;
    virtual bool ShouldAsk() { return mAsk; }
    // Shows the setting in a dialog's check box; its owner reads it back.
    virtual void AttachCheckBox(HWND dialog, int controlId);

protected:
    HWND mCheckBox = nullptr;
    bool mAsk = true;
};
