/*
 * Checks how ReadConfigTag takes a value from a text file: the tag counts only at the start of a
 * line, and the last such line wins. Each case rewrites the same file in a temporary folder and
 * compares the value.
 */
#include "skype/ConfigTag.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

TEST(ReadConfigTagTest, TakesTheLastLineThatStartsWithTheTag)
{
    struct Case {
        const char* content;
        const wchar_t* value;
    };
    const Case cases[] = {
        {"<config>\n<AutoLoadPM>0</AutoLoadPM>\n</config>\n", L"0"},
        {"  <AutoLoadPM>0</AutoLoadPM>\n", L""},             // indented: does not count
        {"x<AutoLoadPM>0</AutoLoadPM>\n", L""},              // later in the line
        {"<AutoLoadPM>0</AutoLoadPM>\n<AutoLoadPM>1</AutoLoadPM>\n", L"1"},
        {"<AutoLoadPM>1</AutoLoadPM>", L"1"},                // no final line end
        {"<AutoLoadPM>0 and the rest\n", L"0 and the rest"},  // no closing tag
        {"<AutoLoadPMX>0</AutoLoadPMX>\n", L""},         // another tag
    };
    TempFolder folder;
    for (const Case& test : cases) {
        WriteWholeFile(folder.file(L"config.xml"), test.content);
        // Starting with text shows the difference between a file without the tag, which empties
        // the value, and a missing file, which leaves it alone.
        std::wstring value = L"before";
        ReadConfigTag(L"AutoLoadPM", folder.file(L"config.xml"), value);
        EXPECT_EQ(test.value, value) << test.content;
    }
}

TEST(ReadConfigTagTest, AMissingFileLeavesTheValueAsItWas)
{
    TempFolder folder;
    std::wstring value = L"before";
    ReadConfigTag(L"AutoLoadPM", folder.file(L"config.xml"), value);
    EXPECT_EQ(L"before", value);
}
