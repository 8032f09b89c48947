#include "common/ColorAttributes.h"

#include "common/TahomaFont.h"

#include "settings/IIniFile.h"
#include "util/TextConversions.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr wchar_t kBackground[] = L"BackGroundColour";
constexpr wchar_t kTextColour[] = L"TextColour";
constexpr wchar_t kFontSectionSuffix[] = L"FontParam";

// The font fields as the file names them, in the order they are written.
struct LongField {
    const wchar_t* key;
    LONG LOGFONTW::*field;
};
// Kept apart from LongField because a pointer to member carries the type of its field, so one
// table cannot hold both LONG and BYTE fields.
struct ByteField {
    const wchar_t* key;
    BYTE LOGFONTW::*field;
};
constexpr LongField kLongFields[] = {
    {L"Height", &LOGFONTW::lfHeight},         {L"Width", &LOGFONTW::lfWidth},
    {L"Escapement", &LOGFONTW::lfEscapement}, {L"Orientation", &LOGFONTW::lfOrientation},
    {L"Weight", &LOGFONTW::lfWeight},
};
constexpr ByteField kByteFields[] = {
    {L"Italic", &LOGFONTW::lfItalic},
    {L"Underline", &LOGFONTW::lfUnderline},
    {L"StrikeOut", &LOGFONTW::lfStrikeOut},
    {L"CharSet", &LOGFONTW::lfCharSet},
    {L"OutPrecision", &LOGFONTW::lfOutPrecision},
    {L"ClipPrecision", &LOGFONTW::lfClipPrecision},
    {L"Quality", &LOGFONTW::lfQuality},
    {L"PitchAndFamily", &LOGFONTW::lfPitchAndFamily},
};
constexpr wchar_t kFaceName[] = L"FaceName";

// Gives ReadString the string it needs, so that callers can use a read as an expression. The
// result is returned by value and does not depend on the local string.
std::wstring Read(IIniFile& file, const std::wstring& section, const wchar_t* key, const std::wstring& fallback)
{
    std::wstring value;
    return file.ReadString(value, section, key, fallback);
}

// A COLORREF with its top byte set names a palette entry or no colour at all,
// which the grid cannot paint with: such a value falls back to the default.
COLORREF ReadColour(IIniFile& file, const std::wstring& section, const wchar_t* key, COLORREF fallback)
{
    // The fallback makes the trip through text as well, so a missing key and a stored value take
    // the same path.
    const unsigned long value = FromWString<unsigned long>(Read(file, section, key, ToWString<unsigned long>(fallback)));
    // For example, 0x00F3F3F3 has a clear top byte and is kept, while 0x01000005 gives the
    // fallback.
    return (value & 0xFF000000ul) != 0 ? fallback : static_cast<COLORREF>(value);
}

LOGFONTW ReadFont(IIniFile& file, const std::wstring& section, const LOGFONTW& fallback)
{
    LOGFONTW font{};
    for (const LongField& f : kLongFields)
        font.*f.field = FromWString<long>(Read(file, section, f.key, ToWString<int>(fallback.*f.field)));
    // GDI takes weights from 0 to 1000 only.
    if (font.lfWeight < 0 || font.lfWeight > 1000)
        font.lfWeight = fallback.lfWeight;
    // Each byte goes through int, so that it is converted as a number and not as a character: a
    // CharSet of 204 stands for 204.
    for (const ByteField& f : kByteFields)
        font.*f.field = static_cast<BYTE>(FromWString<long>(Read(file, section, f.key, ToWString<int>(fallback.*f.field))));
    // The face field holds 31 characters and its terminator; a longer name is cut.
    const std::wstring face = Read(file, section, kFaceName, fallback.lfFaceName);
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    // wcsncpy adds no terminator when the name fills all 31 places.
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return font;
}

}  // namespace

const std::vector<ColorAttribute>& DefaultColorAttributes()
{
    static const std::vector<ColorAttribute> defaults = {
        {IncomingContactName, L"Incoming contact name", 0xF3F3F3, 0x000000, TahomaFont(-13, FW_BOLD, RUSSIAN_CHARSET, 0x22), false},
        {OutgoingContactName, L"Outgoing contact name", 0xFFFFFF, 0x000000, TahomaFont(-13, FW_BOLD, RUSSIAN_CHARSET, 0x22), false},
        {IncomingTimestamp, L"Incoming timestamp", 0xF3F3F3, 0x999999, TahomaFont(-11, FW_NORMAL, ANSI_CHARSET, 0x12), false},
        {OutgoingTimestamp, L"Outgoing timestamp", 0xFFFFFF, 0x999999, TahomaFont(-11, FW_NORMAL, ANSI_CHARSET, 0x12), false},
        {IncomingMessage, L"Incoming message", 0xF3F3F3, 0x000000, TahomaFont(-13, FW_NORMAL, ANSI_CHARSET, 0x12), true},
        {OutgoingMessage, L"Outgoing message", 0xFFFFFF, 0x000000, TahomaFont(-13, FW_NORMAL, ANSI_CHARSET, 0x12), true},
        {ChatHeader, L"Chat header", 0xF3F3F3, 0x000000, TahomaFont(-11, FW_BOLD, RUSSIAN_CHARSET, 0x22), false},
    };
    return defaults;
}

void ColorAttributes::Load(IIniFile* file)
{
    for (const ColorAttribute& d : DefaultColorAttributes()) {
        // The id, the name and backgroundEditable come from the defaults; the file supplies just
        // the colours and the font.
        ColorAttribute style(d.id, d.name, ReadColour(*file, d.name, kBackground, d.background),
                             ReadColour(*file, d.name, kTextColour, d.textColour),
                             ReadFont(*file, d.name + kFontSectionSuffix, d.font), d.backgroundEditable);
        // On an empty list id 0 meets size 0 and is appended, then id 1 meets size 1, and so on up
        // to seven styles. On a second Load the size is already 7, so each style is replaced in
        // place and the list does not grow.
        if (d.id < static_cast<int>(mStyles.size()))
            mStyles[d.id] = style;
        else
            mStyles.push_back(style);
    }
}

// Writes what mStyles holds now: before the first Load the list is empty and nothing is written.
void ColorAttributes::Save(IIniFile* file)
{
    for (const ColorAttribute& style : mStyles) {
        file->WriteString(style.name, kBackground, ToWString<unsigned long>(style.background));
        file->WriteString(style.name, kTextColour, ToWString<unsigned long>(style.textColour));
        const std::wstring fontSection = style.name + kFontSectionSuffix;
        for (const LongField& f : kLongFields)
            file->WriteString(fontSection, f.key, ToWString<int>(style.font.*f.field));
        for (const ByteField& f : kByteFields)
            file->WriteString(fontSection, f.key, ToWString<int>(style.font.*f.field));
        file->WriteString(fontSection, kFaceName, style.font.lfFaceName);
    }
}
