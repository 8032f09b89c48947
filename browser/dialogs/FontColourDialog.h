// The "Grid settings" page of the settings dialog: the seven text styles of
// the message grid, each with its text colour, its font and (for the two
// message styles) its background, and a preview painted with them. The page
// edits the dialog's copy of the styles; only "OK" saves it.
#pragma once

#include "dialogs/ColorButton.h"
#include "dialogs/ExampleWindow.h"
#include "dialogs/SettingsPageBase.h"

#include "DialogsResources.h"

#include <atlgdi.h>

class ColorAttributes;

class FontColourDialog : public SettingsPageBase<FontColourDialog> {
public:
    enum { IDD = IDD_GRID_SETTINGS_PAGE };

    explicit FontColourDialog(ColorAttributes* styles);

    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    BEGIN_MSG_MAP(FontColourDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnSwallowedKey)
        COMMAND_ID_HANDLER(IDCANCEL, OnSwallowedKey)
        COMMAND_HANDLER(IDC_STYLE_LIST, LBN_SELCHANGE, OnStyleSelected)
        COMMAND_ID_HANDLER(IDC_STYLE_FONT, OnFont)
        NOTIFY_HANDLER(IDC_BACKGROUND_COLOR, kColorChanged, OnBackgroundChanged)
        NOTIFY_HANDLER(IDC_TEXT_COLOR, kColorChanged, OnTextColourChanged)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSwallowedKey(WORD, WORD, HWND, BOOL&) { return 0; }
    LRESULT OnStyleSelected(WORD, WORD, HWND, BOOL&);
    LRESULT OnFont(WORD, WORD, HWND, BOOL&);
    LRESULT OnBackgroundChanged(int, LPNMHDR header, BOOL&);
    LRESULT OnTextColourChanged(int, LPNMHDR header, BOOL&);
    // The position of the selected style in the list of styles; -1 when none.
    int SelectedStyle() const;
    void ShowStyle(int position);

    CExampleWindow mPreview;
    CColorButton mBackground;
    CColorButton mTextColour;
    HWND mStyleList = nullptr;
    ColorAttributes* mStyles;
    LOGFONTW mCurrentFont{};
    WTL::CFont mCaptionFont;
};
