// Answers the modal dialog that this thread shows next, from a timer of the
// thread, so that no test waits for a person.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class ModalAnswer {
public:
    // step sees the dialog once it is shown and posts what ends it.
    explicit ModalAnswer(std::function<void(HWND dialog)> step);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool seen() const { return mSeen; }

    // The dialog's control texts, and its picture kept under name.
    static std::wstring ControlText(HWND dialog, int id);
    static void KeepScreenshot(HWND dialog, const std::wstring& name);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    std::function<void(HWND)> mStep;
    UINT_PTR mTimer = 0;
    bool mSeen = false;
};
