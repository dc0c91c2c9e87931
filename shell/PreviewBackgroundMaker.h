#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"
#include "shell/PreviewBackground.h"

// Makes the preview background from the wallpaper on a thread of its own, so that a slow or hostile
// picture never holds the window that shows it. Requests are made one after another on one thread in the
// process; the result comes back through OnDone, on the thread that made the maker, from its message loop.
//
// The thread works on copies of what it was asked and touches nothing of the maker's: freeing the maker
// never waits and drops the result still to come. A decode gives up between its bands of rows once it
// is no longer wanted or runs past PreviewBackgroundTimeLimit (grey then). A request still under way long
// after that limit is stuck where nothing looks at it: the next request gets a thread of its own, or,
// while an earlier stuck thread still runs, grey at once.
class TPreviewBackgroundMaker final : private TWindowTarget {
public:
  // What the thread runs for a request; tests give one of their own.
  using TMake = std::function<TPreviewBackground(const std::wstring& BaseName, const std::wstring& ScaledFile,
                                                 const TDecodeLimit& Limit)>;

  // A make still under way this long after it began is stuck somewhere its limit is not looked at: a
  // new request goes to a thread of its own rather than waiting behind it.
  static constexpr ULONGLONG DefaultStuckAfter = 3 * PreviewBackgroundTimeLimit;

  explicit TPreviewBackgroundMaker(TMake Make = WallpaperPreviewBackground, ULONGLONG StuckAfter = DefaultStuckAfter);
  ~TPreviewBackgroundMaker();
  TPreviewBackgroundMaker(const TPreviewBackgroundMaker&) = delete;
  TPreviewBackgroundMaker& operator=(const TPreviewBackgroundMaker&) = delete;

  // Starts making the background from the wallpaper at BaseName, scaled into ScaledFile. A request of
  // this maker still under way is given up: only the last one is answered.
  void Start(const std::wstring& BaseName, const std::wstring& ScaledFile);
  // A request is under way and not yet answered; false also once it cannot be answered (the maker's
  // window is gone).
  bool Busy() const;

  // Runs with the background, once per request that was not given up.
  std::function<void(const TPreviewBackground&)> OnDone;

  struct TJob;

private:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowCreated(HWND window) override { FWindow.Attach(window); }
  void WindowDestroyed() override {
    FWindow.Detach();
    GiveUpJob();
  }
  void GiveUpJob();

  TMake FMake;
  ULONGLONG FStuckAfter;  // ms
  TWindowHandle FWindow;
  std::shared_ptr<TJob> FJob;  // the request under way, shared with the thread
};

// Gives up every request and waits up to Timeout ms for the requests under way to end; true when no
// thread runs any more. Called before GDI+ shuts down, which must not happen under a decode.
bool EndPreviewBackgroundWork(DWORD Timeout);
