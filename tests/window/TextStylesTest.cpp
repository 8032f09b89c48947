/*
 * Checks how the seven text styles are read from settings and written back, with a file held in
 * memory. Loaded fills a fresh ColorAttributes from such a file, and the tests compare the result
 * with DefaultColorAttributes or with the texts in the file. Together they fix the file layout,
 * the round trip of saving and loading, and what becomes of absent or unusable values.
 */
#include "common/ColorAttributes.h"

#include "MemoryIniFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares all the bytes, also those of lfFaceName behind the terminating null, so two fonts with
// the same name differ here if the rest of the buffer does.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

ColorAttributes Loaded(MemoryIniFile& file)
{
    ColorAttributes styles;
    styles.Load(&file);
    return styles;
}

}  // namespace

TEST(TextStyles, AnEmptyFileGivesTheDefaultsAndSavesThemInTheFileLayout)
{
    MemoryIniFile file;
    ColorAttributes styles = Loaded(file);
    ASSERT_EQ(7u, styles.styles().size());
    for (int id = 0; id < TextStyleCount; ++id) {
        const ColorAttribute& style = styles[id];
        const ColorAttribute& fallback = DefaultColorAttributes()[id];
        // Ids double as indexes, so a style stored at another place would be found here.
        EXPECT_EQ(id, style.id);
        EXPECT_EQ(fallback.name, style.name);
        EXPECT_EQ(fallback.background, style.background);
        EXPECT_EQ(fallback.textColour, style.textColour);
        EXPECT_TRUE(SameFont(fallback.font, style.font)) << id;
        EXPECT_EQ(id == IncomingMessage || id == OutgoingMessage, style.backgroundEditable);
    }

    styles.Save(&file);
    // Colours are stored as decimal numbers: 15987699 is 0xF3F3F3, and 10066329 further down is
    // 0x999999.
    EXPECT_EQ(L"15987699", file.Value(L"Incoming message", L"BackGroundColour"));
    EXPECT_EQ(L"0", file.Value(L"Incoming message", L"TextColour"));
    const std::pair<const wchar_t*, const wchar_t*> font[] = {
        {L"Height", L"-13"},      {L"Width", L"0"},         {L"Escapement", L"0"},       {L"Orientation", L"0"},
        {L"Weight", L"400"},      {L"Italic", L"0"},        {L"Underline", L"0"},        {L"StrikeOut", L"0"},
        {L"CharSet", L"0"},       {L"OutPrecision", L"3"},  {L"ClipPrecision", L"2"},    {L"Quality", L"1"},
        {L"PitchAndFamily", L"18"}, {L"FaceName", L"Tahoma"},
    };
    // A style's font has its own section, named by the style's name with "FontParam" added.
    for (const auto& [key, value] : font)
        EXPECT_EQ(value, file.Value(L"Incoming messageFontParam", key)) << key;
    EXPECT_EQ(L"204", file.Value(L"Chat headerFontParam", L"CharSet"));
    EXPECT_EQ(L"10066329", file.Value(L"Outgoing timestamp", L"TextColour"));
    // Seven styles of two sections each, 2 and 14 keys.
    EXPECT_EQ(7u * 16u, file.values.size());
}

TEST(TextStyles, SavedStylesLoadBackAndLoadingAgainReplacesThem)
{
    MemoryIniFile file;
    ColorAttributes styles = Loaded(file);
    // Only this one style is changed, so the check of the incoming message at the end can show
    // that the others kept their defaults.
    styles.styles()[OutgoingMessage].background = 0x123456;
    styles.styles()[OutgoingMessage].font.lfItalic = 1;
    wcscpy(styles.styles()[OutgoingMessage].font.lfFaceName, L"Liberation Mono");
    styles.Save(&file);

    ColorAttributes again = Loaded(file);
    // Loading into an object that is already filled must replace its styles; if it appended them,
    // there would be 14.
    again.Load(&file);
    ASSERT_EQ(7u, again.styles().size());
    EXPECT_EQ(0x123456u, again[OutgoingMessage].background);
    EXPECT_TRUE(SameFont(styles[OutgoingMessage].font, again[OutgoingMessage].font));
    EXPECT_EQ(DefaultColorAttributes()[IncomingMessage].background, again[IncomingMessage].background);
}

// What the file holds that is not a usable value.
TEST(TextStyles, ValuesFromTheFileAreReadOrFallBack)
{
    // The check gets the incoming message style. A plain function pointer is enough because the
    // lambdas capture nothing.
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* text;
        void (*check)(const ColorAttribute& style);
    };
    // Bad values do not all end alike. The weight "bold" reads as 0, but 5000 is out of range and
    // gives the default 400. The character set keeps its low byte: 460 - 256 = 204. A face name is
    // cut to 31 characters, which with the null fill the 32 of lfFaceName. Colours are accepted up
    // to 16777215, which is 0xFFFFFF; one more gives the default.
    const Case cases[] = {
        // A section that holds only one key changes only that value.
        {L"Incoming message", L"TextColour", L"255",
         [](const ColorAttribute& s) {
             EXPECT_EQ(255u, s.textColour);
             EXPECT_EQ(0xF3F3F3u, s.background);
         }},
        {L"Incoming messageFontParam", L"Weight", L"bold", [](const ColorAttribute& s) { EXPECT_EQ(0, s.font.lfWeight); }},
        {L"Incoming messageFontParam", L"Weight", L"5000", [](const ColorAttribute& s) { EXPECT_EQ(400, s.font.lfWeight); }},
        {L"Incoming messageFontParam", L"CharSet", L"460", [](const ColorAttribute& s) { EXPECT_EQ(204, s.font.lfCharSet); }},
        {L"Incoming messageFontParam", L"FaceName", L"", [](const ColorAttribute& s) { EXPECT_STREQ(L"", s.font.lfFaceName); }},
        {L"Incoming messageFontParam", L"FaceName", L"A face name that is far longer than thirty-one characters",
         [](const ColorAttribute& s) { EXPECT_STREQ(L"A face name that is far longer ", s.font.lfFaceName); }},
        // Palette indexes, CLR_INVALID and negative texts are no colours.
        {L"Incoming message", L"BackGroundColour", L"16777216",
         [](const ColorAttribute& s) { EXPECT_EQ(0xF3F3F3u, s.background); }},
        {L"Incoming message", L"BackGroundColour", L"4294967295",
         [](const ColorAttribute& s) { EXPECT_EQ(0xF3F3F3u, s.background); }},
        {L"Incoming message", L"BackGroundColour", L"-1", [](const ColorAttribute& s) { EXPECT_EQ(0xF3F3F3u, s.background); }},
        {L"Incoming message", L"BackGroundColour", L"16777215",
         [](const ColorAttribute& s) { EXPECT_EQ(0xFFFFFFu, s.background); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << testing::PrintToString(std::wstring(c.text)));
        MemoryIniFile file;
        file.WriteString(c.section, c.key, c.text);
        ColorAttributes styles = Loaded(file);
        c.check(styles[IncomingMessage]);
        // A value in one style's section must not reach another style, so the outgoing font is
        // compared in every case.
        EXPECT_TRUE(SameFont(DefaultColorAttributes()[OutgoingMessage].font, styles[OutgoingMessage].font));
    }
}
