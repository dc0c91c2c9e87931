#pragma once
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/forms/Timer.h"
#include "tests/common/InjectedInput.h"

// Drives a modal dialog as a user would: the dialog's modal loop runs on the test's thread while a
// script on a second thread types and clicks with SendInput. The script looks at the dialog through
// OnUiThread, which runs a function in the modal loop (a timer of the test's thread) and waits for it.
class TModalDriver {
public:
  TModalDriver() {
    FPoll.SetEnabled(false);
    FPoll.SetInterval(10);
    FPoll.OnTimer = [this] { Serve(); };
  }

  // Runs showModal here and script on a second thread once isOpen() (asked here) is true. False when
  // the dialog never opened.
  bool Run(const std::function<void()>& showModal, const std::function<bool()>& isOpen,
           const std::function<void()>& script) {
    FIsOpen = isOpen;
    FOpen = false;
    bool opened = false;
    FModalEnded = false;
    FLeftOpen = false;
    std::thread driver([&] {
      for (int i = 0; i < 300 && !FOpen; ++i) Wait(10);
      opened = FOpen;
      if (opened)
        script();
      // A script that went wrong may leave the dialog open: it is closed, so that the test fails
      // instead of hanging in the modal loop.
      for (int i = 0; i < 500 && !FModalEnded; ++i) Wait(10);
      FLeftOpen = !FModalEnded;
    });
    FPoll.SetEnabled(true);
    showModal();
    FModalEnded = true;
    FPoll.SetEnabled(false);
    driver.join();
    if (FLeftOpen)
      ADD_FAILURE() << "the script left the dialog open";
    return opened;
  }

  // From the script: runs take in the modal loop once the input sent so far has been taken. The loop runs
  // it in a timer, and a timer message comes only when no input, sent or posted message waits.
  void OnUiThread(std::function<void()> take) {
    Wait(80);
    {
      std::lock_guard lock(FMutex);
      FTask = std::move(take);
    }
    for (int i = 0; i < 200; ++i) {
      {
        std::lock_guard lock(FMutex);
        if (!FTask)
          return;
      }
      Wait(10);
    }
  }

  // From the script: waits until the modal loop has taken the input sent so far.
  void Settle() {
    OnUiThread([] {});
  }
  // From the script: a left click at a screen point.
  static void Click(POINT point) { ClickAt(point); }
  static void Key(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(INPUT));
  }
  static void Tap(WORD key) {
    Key(key, true);
    Key(key, false);
  }
  static void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

private:
  void Serve() {
    if (FLeftOpen && GetActiveWindow())
      PostMessageW(GetActiveWindow(), WM_CLOSE, 0, 0);
    FOpen = FIsOpen();
    std::function<void()> task;
    {
      std::lock_guard lock(FMutex);
      task = FTask;
    }
    if (task)
      task();
    std::lock_guard lock(FMutex);
    FTask = nullptr;
  }

  TTimer FPoll;
  std::function<bool()> FIsOpen;
  std::atomic<bool> FOpen{false};
  std::atomic<bool> FModalEnded{false};
  std::atomic<bool> FLeftOpen{false};
  std::mutex FMutex;
  std::function<void()> FTask;
};
