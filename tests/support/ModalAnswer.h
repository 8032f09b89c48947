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
// class, with that caption when one is given.
struct ModalWindow {
    const wchar_t* className;
    const wchar_t* caption = nullptr;

    static ModalWindow Dialog(const wchar_t* caption = nullptr) { return {L"#32770", caption}; }
    static ModalWindow Menu() { return {L"#32768"}; }

    bool Matches(HWND window) const;
    // Such windows of the thread, in z-order.
    std::vector<HWND> ShownBy(DWORD threadId) const;
};

class ModalAnswer {
public:
    // step sees the window once it is shown and posts what ends it. A window
    // already shown when the answer is made is not the one it waits for.
    // With ready, the step waits besides until ready() holds: the window's
    // own modal loop goes on meanwhile, and ready() is asked on its thread.
    explicit ModalAnswer(std::function<void(HWND window)> step, ModalWindow awaited = ModalWindow::Dialog(),
                         std::function<bool()> ready = {});
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool seen() const { return mSeen; }

    // The dialog's control texts, and its picture kept under name.
    static std::wstring ControlText(HWND dialog, int id);
    static void KeepScreenshot(HWND window, const std::wstring& name);
    // The menu that a "#32768" window shows, and keys pressed in it.
    static HMENU MenuOf(HWND menuWindow);
    static void PressKeys(HWND menuWindow, const std::vector<WPARAM>& keys);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
    void Look();

    std::function<void(HWND)> mStep;
    ModalWindow mAwaited;
    std::function<bool()> mReady;
    std::set<HWND> mShownBefore;
    UINT_PTR mTimer = 0;
    bool mSeen = false;
};
