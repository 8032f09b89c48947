/*
 * Runs the real modal dialogs and answers them from a callback. A ModalAnswer is set up before the
 * dialog opens; its callback reads the controls while the dialog is up and posts the message that
 * ends it, and the test then compares what was captured with the dialog's result. Both dialogs are
 * closed in each way that the shared table lists.
 */
#include "dialogs/AboutDialog.h"
#include "dialogs/AskQuestionDialog.h"

#include "ModalAnswer.h"
#include "Screenshot.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// One way to end a dialog: the message posted to it and the result DoModal must then return.
struct Answer {
    UINT message;
    WPARAM wParam;
    INT_PTR result;
};
// "Yes" or Enter, "No" or Escape, the close box.
const Answer kAnswers[] = {
    {WM_COMMAND, IDOK, 1},
    {WM_COMMAND, IDCANCEL, 2},
    {WM_CLOSE, 0, 2},
};

std::wstring CaptionOf(HWND hWnd)
{
    wchar_t text[128] = L"";
    GetWindowTextW(hWnd, text, 128);
    return text;
}

}  // namespace

TEST(AskQuestionDialog, ShowsTheQuestionAndAnswersYesOnlyForYes)
{
    for (const Answer& answer : kAnswers) {
        SCOPED_TRACE(answer.wParam);
        std::wstring caption, question;
        ModalAnswer driver([&](HWND dialog) {
            caption = CaptionOf(dialog);
            question = ModalAnswer::ControlText(dialog, IDC_QUESTION_TEXT);
            if (answer.wParam == IDOK)
                KeepWindowScreenshot(dialog, L"AskQuestionDialog");
            // Posted rather than sent, so the call returns at once and the dialog takes the
            // message from its own loop.
            PostMessageW(dialog, answer.message, answer.wParam, 0);
        });
        EXPECT_EQ(answer.result, AskQuestionDialog(L"Do you want to import existing history from Skype?").DoModal(nullptr));
        EXPECT_TRUE(driver.seen());
        EXPECT_EQ(L"Convolog", caption);
        EXPECT_EQ(L"Do you want to import existing history from Skype?", question);
    }
}

TEST(AskQuestionDialog, AskIfFileExistsAsksOnlyAboutAFileThatIsThere)
{
    TempFolder folder;
    {
        // Were a dialog to appear, this driver would answer No instead of leaving the test
        // waiting, and both checks below would fail.
        ModalAnswer driver([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_TRUE(AskIfFileExists(L"Replace it?", folder.file(L"missing.db")));
        EXPECT_FALSE(driver.seen());
    }
    WriteWholeFile(folder.file(L"there.db"), "x");
    for (const Answer& answer : kAnswers) {
        ModalAnswer driver([&](HWND dialog) { PostMessageW(dialog, answer.message, answer.wParam, 0); });
        // Result 1 must come back as true, and 2, from Cancel or the close box, as false.
        EXPECT_EQ(answer.result == 1, AskIfFileExists(L"Replace it?", folder.file(L"there.db")));
        EXPECT_TRUE(driver.seen());
    }
}

TEST(AboutDialog, ShowsNameVersionAndPictureAndClosesWithoutAButton)
{
    for (const Answer& answer : kAnswers) {
        std::wstring caption, version;
        COLORREF picture = CLR_INVALID;
        // Starts as a handle that is not null, so the null expected below can come only from the
        // search in the callback.
        HWND button = reinterpret_cast<HWND>(1);
        ModalAnswer driver([&](HWND dialog) {
            caption = CaptionOf(dialog);
            version = ModalAnswer::ControlText(dialog, IDC_ABOUT_VERSION);
            button = FindWindowExW(dialog, nullptr, L"Button", nullptr);
            KeepWindowScreenshot(dialog, L"AboutDialog");
            HDC dc = GetDC(dialog);
            picture = GetPixel(dc, 12, 12);
            ReleaseDC(dialog, dc);
            PostMessageW(dialog, answer.message, answer.wParam, 0);
        });
        EXPECT_EQ(answer.result, AboutDialog().DoModal(nullptr));
        EXPECT_EQ(L"About Convolog", caption);
        EXPECT_EQ(kAboutVersionLine, version);
        EXPECT_EQ(nullptr, button);
        // The illustration's top left corner, not the dialog's face.
        EXPECT_NE(GetSysColor(COLOR_BTNFACE), picture);
    }
}
