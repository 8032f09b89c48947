#include "dialogs/FontColourDialog.h"

#include "dialogs/FontDialog.h"
#include "common/ColorAttributes.h"
#include "common/TahomaFont.h"

namespace {

// The cast holds only for kColorChanged notifications, whose header is the start of a
// ColorButtonNotification.
COLORREF NotifiedColor(LPNMHDR header)
{
    return reinterpret_cast<const ColorButtonNotification*>(header)->color;
}

}  // namespace

FontColourDialog::FontColourDialog(ColorAttributes* styles) : mStyles(styles) {}

void FontColourDialog::Load(IIniFile* file)
{
    mStyles->Load(file);
    // The styles can be loaded before the page has a window; the controls are then filled by
    // OnInitDialog.
    if (IsWindow())
        ShowStyle(SelectedStyle());
}

void FontColourDialog::Save(IIniFile* file)
{
    mStyles->Save(file);
}

LRESULT FontColourDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    mCaptionFont.Attach(CreateTahomaFont(-11, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    SendDlgItemMessageW(IDC_PREVIEW_CAPTION, WM_SETFONT, reinterpret_cast<WPARAM>(mCaptionFont.m_hObject), TRUE);

    mStyleList = GetDlgItem(IDC_STYLE_LIST);
    mBackground.SubclassWindow(GetDlgItem(IDC_BACKGROUND_COLOR));
    mTextColour.SubclassWindow(GetDlgItem(IDC_TEXT_COLOR));
    // Both pickers offer the forty colours and "More Colors..." only.
    mBackground.SetDefaultText(L"");
    mTextColour.SetDefaultText(L"");

    const auto& styles = mStyles->styles();
    for (size_t i = 0; i < styles.size(); ++i) {
        const int item = static_cast<int>(
            ::SendMessageW(mStyleList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(styles[i].name.c_str())));
        ::SendMessageW(mStyleList, LB_SETITEMDATA, item, static_cast<LPARAM>(i));
    }
    ::SendMessageW(mStyleList, LB_SETCURSEL, 0, 0);
    ShowStyle(SelectedStyle());

    mPreview.SubclassWindow(GetDlgItem(IDC_STYLE_PREVIEW));
    mPreview.SetStyles(mStyles);
    return TRUE;
}

int FontColourDialog::SelectedStyle() const
{
    const LRESULT item = ::SendMessageW(mStyleList, LB_GETCURSEL, 0, 0);
    if (item == LB_ERR)
        return -1;
    // The range check also turns an LB_ERR result, which is -1, into "none", so callers need to
    // test only for a negative position.
    const auto position = static_cast<int>(::SendMessageW(mStyleList, LB_GETITEMDATA, item, 0));
    return position >= 0 && position < static_cast<int>(mStyles->styles().size()) ? position : -1;
}

void FontColourDialog::ShowStyle(int position)
{
    if (position < 0)
        return;
    const ColorAttribute& style = mStyles->styles()[position];
    mBackground.EnableWindow(style.backgroundEditable);
    mBackground.SetColor(style.background);
    mTextColour.SetColor(style.textColour);
    // This copy is what OnFont offers as the initial font, so it has to follow the selection.
    mCurrentFont = style.font;
    if (mPreview.IsWindow())
        mPreview.Invalidate();
}

LRESULT FontColourDialog::OnStyleSelected(WORD, WORD, HWND, BOOL&)
{
    ShowStyle(SelectedStyle());
    return 0;
}

// The name, timestamp and header styles share the background of their
// side's message style: even positions the incoming, odd the outgoing side.
LRESULT FontColourDialog::OnBackgroundChanged(int, LPNMHDR header, BOOL&)
{
    const int position = SelectedStyle();
    if (position < 0)
        return 0;
    auto& styles = mStyles->styles();
    const COLORREF color = NotifiedColor(header);
    styles[position].background = color;
    // Position 0, for instance, passes its colour on to the incoming name, the incoming timestamp
    // and the chat header; position 1 to the outgoing name and timestamp.
    const std::vector<int> side = position % 2 == 0
                                      ? std::vector<int>{ IncomingContactName, IncomingTimestamp, ChatHeader }
                                      : std::vector<int>{ OutgoingContactName, OutgoingTimestamp };
    for (int id : side)
        styles[id].background = color;
    mPreview.Invalidate();
    return 0;
}

LRESULT FontColourDialog::OnTextColourChanged(int, LPNMHDR header, BOOL&)
{
    const int position = SelectedStyle();
    if (position < 0)
        return 0;
    mStyles->styles()[position].textColour = NotifiedColor(header);
    mPreview.Invalidate();
    return 0;
}

LRESULT FontColourDialog::OnFont(WORD, WORD, HWND, BOOL&)
{
    const int position = SelectedStyle();
    if (position < 0)
        return 0;
    FontDialog dialog(&mCurrentFont);
    // Leaving the dialog without OK keeps both mCurrentFont and the style as they were.
    if (dialog.DoModal(::GetActiveWindow()) != IDOK)
        return 0;
    dialog.GetCurrentFont(&mCurrentFont);
    mStyles->styles()[position].font = mCurrentFont;
    mPreview.Invalidate();
    return 0;
}
