// Answers a modal dialog that the test's own thread is about to show: a
// second thread waits for it, lets the test look at it, and then answers.
#pragma once

#include <windows.h>

#include <functional>
#include <thread>

class ModalAnswer {
public:
    // answer runs on the helper thread with the dialog, once it is shown.
    explicit ModalAnswer(std::function<void(HWND dialog)> answer);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Whether a dialog appeared (after the modal call returned).
    bool shown();

private:
    DWORD mOwnerThread;
    std::function<void(HWND)> mAnswer;
    bool mShown = false;
    HANDLE mStop;
    std::thread mThread;
};
