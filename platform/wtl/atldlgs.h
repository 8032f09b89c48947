// The system's font and colour dialogs with their settings records open for
// the caller to adjust (templates, flags) before DoModal.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <atlcore.h>

namespace WTL {

// Wraps two Win32 common dialogs so that one settings record carries both the input and the
// result. Each constructor zeroes and fills its record, the caller may then change it, DoModal
// hands it to the system, and the getters read back what the system wrote. Before DoModal the
// getters just return the initial values. The font dialog keeps its data to itself, while the
// colour dialogs share one static palette.
class CFontDialog {
public:
    CHOOSEFONTW m_cf;
    LOGFONTW m_lf;

    explicit CFontDialog(const LOGFONTW* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         HDC hDCPrinter = nullptr, HWND hWndParent = nullptr) {
        ::ZeroMemory(&m_cf, sizeof(m_cf));
        ::ZeroMemory(&m_lf, sizeof(m_lf));
        m_cf.lStructSize = sizeof(m_cf);
        m_cf.hwndOwner = hWndParent;
        m_cf.hDC = hDCPrinter;
        // The record points into this object, so a copied dialog would still use the original's
        // m_lf.
        m_cf.lpLogFont = &m_lf;
        m_cf.Flags = dwFlags;
        m_cf.hInstance = ATL::_AtlBaseModule.GetResourceInstance();
        if (lplfInitial != nullptr) {
            m_lf = *lplfInitial;
            m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        }
    }
    virtual ~CFontDialog() {}

    // IDOK when the user chose a font (now in m_lf), IDCANCEL otherwise.
    INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow()) {
        if (m_cf.hwndOwner == nullptr) m_cf.hwndOwner = hWndParent;
        // ChooseFontW also returns zero when it fails, so IDCANCEL can mean an error as well as a
        // refusal.
        return ::ChooseFontW(&m_cf) ? IDOK : IDCANCEL;
    }

    void GetCurrentFont(LOGFONTW* lplf) const { *lplf = m_lf; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    // The unit is a tenth of a point: a 12-point choice gives 120.
    int GetSize() const { return m_cf.iPointSize; }
    LPCWSTR GetFaceName() const { return m_lf.lfFaceName; }
    BOOL IsBold() const { return m_lf.lfWeight == FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
};

class CColorDialog {
public:
    CHOOSECOLORW m_cc;

    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, HWND hWndParent = nullptr) {
        ::ZeroMemory(&m_cc, sizeof(m_cc));
        m_cc.lStructSize = sizeof(m_cc);
        m_cc.hwndOwner = hWndParent;
        m_cc.lpCustColors = GetCustomColors();
        m_cc.Flags = dwFlags;
        // Zero, which is also RGB(0, 0, 0), counts as no initial colour and leaves CC_RGBINIT off.
        if (clrInit != 0) {
            m_cc.rgbResult = clrInit;
            m_cc.Flags |= CC_RGBINIT;
        }
    }
    virtual ~CColorDialog() {}

    INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow()) {
        if (m_cc.hwndOwner == nullptr) m_cc.hwndOwner = hWndParent;
        return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
    }
    COLORREF GetColor() const { return m_cc.rgbResult; }

    // The sixteen custom colours, shared by every colour dialog of the module
    // for as long as it is loaded.
    static COLORREF* GetCustomColors() {
        // Static because the dialog writes the user's custom colours back through lpCustColors,
        // and the next dialog has to find them there.
        static COLORREF colors[16] = {
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        };
        return colors;
    }
};

}  // namespace WTL
