// Answers the dialog or popup menu that this thread shows next, so that no
// test waits for a person. The answer runs from a timer of the thread, inside
// the modal loop that shows the window: it comes whenever the window does,
// and when none comes, seen() says so once the call that would show it has
// returned.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// The kind of window an answer waits for: a shown top-level window of the
// class, with that caption when one is given; or one window that is already
// shown.
struct ModalWindow {
    const wchar_t* className = nullptr;
    const wchar_t* caption = nullptr;
    HWND window = nullptr;

    static ModalWindow Dialog(const wchar_t* caption = nullptr) { return {L"#32770", caption}; }
    static ModalWindow Menu() { return {L"#32768"}; }
    // That window itself while it is still shown. Timers come only once the
    // posted messages are handled, so a step for it sees what the messages
    // posted before the answer was made did to the window; a window that
    // they closed is never answered.
    static ModalWindow Of(HWND window) { return {nullptr, nullptr, window}; }

    bool Matches(HWND window) const;
    // Such windows of the thread, in z-order.
    std::vector<HWND> ShownBy(DWORD threadId) const;
};

class ModalAnswer {
public:
    // step sees the window once it is shown and posts what ends it. A window
    // already shown when the answer is made is not the one it waits for,
    // unless it is named (ModalWindow::Of). With ready, the step waits
    // besides until ready() holds: the window's own modal loop goes on
    // meanwhile, and ready() is asked on its thread. A ready() that still
    // does not hold after kReadyCap fails the test, and the step runs all the
    // same, so that the window does not stay open for ever.
    explicit ModalAnswer(std::function<void(HWND window)> step, ModalWindow awaited = ModalWindow::Dialog(),
                         std::function<bool()> ready = {});
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    static constexpr DWORD kReadyCap = 30000;

    bool seen() const { return mSeen; }

    // The dialog's control texts.
    static std::wstring ControlText(HWND dialog, int id);
    // The menu that a "#32768" window shows.
    static HMENU MenuOf(HWND menuWindow);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
    void Look();
    bool ReadyOrTooLate();

    std::function<void(HWND)> mStep;
    ModalWindow mAwaited;
    std::function<bool()> mReady;
    std::set<HWND> mShownBefore;
    UINT_PTR mTimer = 0;
    ULONGLONG mWaitingSince = 0;
    bool mSeen = false;
};
