#pragma once
#include <cstdint>
#include <memory>

#include "core/HaloFollowPace.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/LayeredPicture.h"

class TCurTheme;
class TSettings;
class TfrmMark;

// The cursor halo: a click-through, layered, topmost window that never activates and keeps the cursor
// theme's picture centred on the pointer. It polls the pointer every 10 ms while the pointer moves or a
// click mark fades, and every 120 ms in between, until the mouse hook reports the next move or button or
// a slow tick finds the pointer moved (THaloFollowPace). Every tick, slow ones too, puts the halo back
// above a window another program made topmost over it, and a slow tick reads the DPI of the monitor under
// the pointer afresh. It shows the left or right picture while a button is held (the mouse hook sets
// MouseLDown and MouseRDown), re-renders the pictures 100 ms after the pointer reached a monitor of
// another DPI or the monitor's DPI changed and, in click mode 3, opens a fading click mark at every
// press.
class TfrmMouseHighlight : public TForm {
public:
  // Settings and theme belong to the main form and outlive the halo, which has no owner: the main form
  // frees it (Free) when the highlight is switched off.
  TfrmMouseHighlight(TSettings& settings, TCurTheme& curTheme);

  bool MouseLDown() const { return FMouseLDown; }
  void SetMouseLDown(bool value);
  bool MouseRDown() const { return FMouseRDown; }
  void SetMouseRDown(bool value);
  bool EnableHighlight() const { return FEnableHighlight; }
  void SetEnableHighlight(bool value);

  void SetSettngs(TSettings& settings) { FSettings = &settings; }
  // Sizes, re-centres and repaints the window from the button state; nothing while the halo is off.
  void UpdateImage();
  // Puts the shown halo on top of the topmost band, above the program's other overlays too.
  void PutOnTop();
  // Opens a click mark over the halo; the mark frees itself when it has faded, and the halo frees the
  // marks still fading when it goes (returned, not to be freed by the caller).
  TfrmMark* ShowMark(bool left);

  // The follow tick and the DPI debounce, called by their timers. The follow tick puts the halo on the
  // pointer and on top at every pace, and sets its timer's pace: fast when it finds the pointer moved,
  // resting once all is quiet.
  void Timer1Timer();
  void tmrDpiChangeTimer();

  // From the mouse hook, inside it: the pointer moves. Only noted, so that a following halo does not
  // rest on a tick that cannot read the new place yet.
  void NoteMouseMove() { FMouseMovedSinceTick = true; }
  // Whether the follow timer ticks at its resting pace, or not at all since the system refused to start
  // it; the mouse hook then has the halo woken from the message loop.
  bool FollowResting() const { return FEnableHighlight && (FPace.Resting() || !Timer1->Enabled()); }
  // A move or button event, from the message loop: a resting halo, or one whose timer the system
  // refused, is on the pointer at once and follows at the fast pace again.
  void WakeFollow();

  // What was pushed to the window last: the picture (owned by the theme; nullptr when there was none
  // to show) and the constant alpha.
  const Gdiplus::Bitmap* PushedPicture() const { return FPushedPicture; }
  uint8_t PushedAlpha() const { return FPushedAlpha; }
  TTimer& FollowTimer() { return *Timer1; }
  TTimer& DpiChangeTimer() { return *tmrDpiChange; }

protected:
  ~TfrmMouseHighlight() override;
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Execute();
  int WindowDpi();
  // Centres the window on the pointer, which is at pointer.
  void FollowPointer(POINT pointer);
  bool MarksFading() const;
  // Sets the follow timer's pace and starts it again if the system refused it before.
  void RunFollowTimer(UINT interval);

  std::unique_ptr<TTimer> Timer1;
  std::unique_ptr<TTimer> tmrDpiChange;
  bool FMouseLDown = false;
  bool FMouseRDown = false;
  bool FEnableHighlight = false;
  int FOldDpi = 0;
  THaloFollowPace FPace;
  bool FMouseMovedSinceTick = false;
  TSettings* FSettings;  // not owned
  TCurTheme* FCurTheme;  // not owned
  // Kept from push to push: a button press changes the picture, seldom its size.
  TLayeredSurface FSurface;
  const Gdiplus::Bitmap* FPushedPicture = nullptr;
  uint8_t FPushedAlpha = 0;
};

// The one halo, or nullptr while the cursor highlight is off.
extern TfrmMouseHighlight* frmMouseHighlight;
