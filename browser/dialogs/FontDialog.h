// The platform's font dialog on the core library's own layout, without the
// colour list, the script list and the sample text.
#pragma once

#include "DialogsResources.h"

#include <atldlgs.h>

class FontDialog : public WTL::CFontDialog {
public:
    explicit FontDialog(const LOGFONTW* initial)
        : WTL::CFontDialog(initial, CF_SCREENFONTS | CF_EFFECTS | CF_ENABLETEMPLATE)
    {
        m_cf.hInstance = ATL::_AtlBaseModule.GetResourceInstance();
        m_cf.lpTemplateName = MAKEINTRESOURCEW(IDD_FONT_DIALOG);
    }
};
