#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Key.h"
#include "core/KeyModifiers.h"
#include "core/KeyTable.h"
#include "core/OverlayFramePace.h"
#include "core/Theme.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/win/LayeredPicture.h"

class TAnimation;
class TAnimationManager;
class TSettings;

// The keystroke overlay: a click-through, layered, topmost window that never takes focus or activation.
// It turns key presses (and, when asked, mouse-button presses) into key caps drawn by the keystroke
// theme, brings the newest caps in with the chosen animation and hides itself, forgetting its caps,
// when no key has come for the hide timeout. Fed by the input hooks on the GUI thread: a key changes the
// caps at once and is drawn at once after a quiet moment, while keys that come faster than the display
// shows frames are drawn together (TOverlayFramePace).
class TfrmScreencast : public TForm {
public:
  // Settings and theme belong to the main form and outlive the overlay, which has no owner: the main
  // form frees it (Free) when the keystroke highlight is switched off, after removing the keyboard hook.
  TfrmScreencast(TSettings& settings, TKeyTheme& theme);

  // One input event: message is WM_KEYDOWN/WM_SYSKEYDOWN (wParam the virtual key) or a mouse-button-down
  // message; everything else is ignored. Throws when monitor KeyMonitor does not exist or the caps cannot
  // be drawn at once; the caps of this event are then dropped and the overlay stays as it was. A frame
  // drawn later that fails leaves its caps to the next frame.
  void ProcessKeyUpDownMessage(const MSG& msg) { ProcessKeyUpDownMessage(msg, ModifierReader()); }
  // The same with the modifiers that were held when the event came (the hooks read them then).
  void ProcessKeyUpDownMessage(const MSG& msg, const TModifierState& modifiers);
  // A mouse-button-down message from the mouse hook: a cap when KeyShowMouseClicks is on.
  void ProcessMouseDown(UINT message) { ProcessMouseDown(message, ModifierReader()); }
  void ProcessMouseDown(UINT message, const TModifierState& modifiers);
  // Whether a key event can make a cap: key-downs of keys other than the modifiers.
  static bool ShowsKey(UINT message, WORD virtualKey);
  // Whether a mouse message makes a cap now: button presses, while KeyShowMouseClicks is on.
  bool ShowsMouseMessage(UINT message) const;
  // Appends a cap; a non-modifier cap has the bar drawn and its animation started, now or paced.
  void AddKey(const std::wstring& text, const TKeyData& keyData, bool isModifier);
  // Shows the animation's frame and places the window; the animation manager's OnStep.
  void AnimationStep(TAnimation& sender);
  // Pushes the frame into the layered window at constant alpha KeyAlpha; only `changed` when given.
  void UpdateLayered(const RECT* changed = nullptr);

  // The hide timeout in milliseconds (the hide timer's interval); a new value starts the count afresh.
  UINT Timeout() const { return Timer1->Interval(); }
  void SetTimeout(UINT value) { Timer1->SetInterval(value); }

  // The key table, as the overlay names keys.
  static TKeyData GetKeyData(WORD virtualKey) { return ::GetKeyData(virtualKey); }
  static std::wstring GetKeyCharacter(WORD virtualKey) { return ::GetKeyCharacter(virtualKey); }
  static TKeyData GetMouseKeyData(UINT message) { return ::GetMouseKeyData(message); }
  static bool IsMouseMessage(UINT message) { return ::IsMouseMessage(message); }

  // The caps on show, oldest first, and those of keys still to be drawn (a full bar begins anew when they
  // are).
  const TKeyList& Keys() const { return FKeys; }
  TTimer& HideTimer() { return *Timer1; }
  // When keys are drawn; a Reset has the next key drawn at once.
  TOverlayFramePace& FramePace() { return FFramePace; }
  TAnimationManager& AnimationManager() { return *FAnimMngr; }
  // Where the modifier state comes from: the thread's key state unless set (tests give their own).
  std::function<TModifierState()> ModifierReader = ReadModifierState;
  // Where the frame pace reads the time: FramePaceMilliseconds unless set (tests step a clock of their own).
  std::function<uint64_t()> FramePaceClock = FramePaceMilliseconds;
  // What was pushed last: the constant alpha, and how many frames so far.
  uint8_t PushedAlpha() const { return FPushedAlpha; }
  int PushedFrames() const { return FPushedFrames; }

  // The hide timer's and the frame timer's handlers.
  void Timer1Timer();
  void tmrFrameTimer();

protected:
  ~TfrmScreencast() override;
  void CreateParams(TCreateParams& params) override;
  void DoClose(TCloseAction& action) override;
  void DoDestroy() override;

private:
  void FormCreate();
  void AddChord(const std::wstring& text, const TKeyData& keyData, const TModifierState& modifiers);
  void RestartHideTimer();
  // AddKey without the restart of the hide timer.
  void AppendKey(const std::wstring& text, const TKeyData& keyData, bool isModifier);
  // Draws the caps now, or has them drawn with the keys that follow (TOverlayFramePace).
  void ShowKeys();
  void ForgetKeys();
  // A full bar begins anew with the chord that did not fit, or bare when even that has no room.
  void FitBar();
  void FitNewestChord();
  void StartAnimation();
  std::unique_ptr<TAnimation> CreateAnimation(std::unique_ptr<Gdiplus::Bitmap> bg,
                                              std::unique_ptr<Gdiplus::Bitmap> keys) const;
  bool IsBarMode() const;
  void PlaceWindow();

  std::unique_ptr<TTimer> Timer1;
  std::unique_ptr<TTimer> tmrFrame;
  TOverlayFramePace FFramePace;
  TKeyList FKeys;
  // How many of the newest caps have come since the bar was last laid out; a full bar is told only then.
  size_t FUnfitted = 0;
  TKeyTheme* FTheme;  // not owned
  // The frames are composed straight into it, one surface of the window's size for every key.
  TLayeredSurface FSurface;
  TSettings* FSettings;  // not owned
  std::unique_ptr<TAnimationManager> FAnimMngr;
  uint8_t FPushedAlpha = 0;
  int FPushedFrames = 0;
};

// The one overlay, or nullptr while the keystroke highlight is off. The hooks test it at every event.
extern TfrmScreencast* frmScreencast;
