#pragma once
#include <memory>
#include <string>

#include "platform/forms/Timer.h"
#include "toolkit/ZelControl.h"
#include "toolkit/ZelTypes.h"

// A caption button of a title bar (minimise, maximise, close or another): a glyph of the icon font over a
// hover and press background. It clicks on a left release over it after a left press on it. The maximise
// button answers the hit test as the window's maximise box, so that the system offers its snap layouts
// there; it then gets non-client mouse messages, which it handles itself, and a timer notices the
// pointer leaving it.
class TZelSystemButton : public TZelControl {
public:
  explicit TZelSystemButton(TComponent* owner);

  // The glyph: one character of the icon font.
  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value) { SetAndInvalidate(FCaption, Value); }
  // Without the glyph only the hover and press backgrounds show (the system's buttons on a glass frame
  // show through). Read at the next paint.
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value) { FShowCaption = Value; }
  TZelSystemButtonType ButtonType() const { return FButtonType; }
  void SetButtonType(TZelSystemButtonType Value) { FButtonType = Value; }
  // The window is active: an inactive one dims the glyph.
  bool Active() const { return FActive; }
  void SetActive(bool Value) { SetAndInvalidate(FActive, Value); }

  // Fires OnClicked.
  void Click() override;

  TNotifyEvent OnClicked;

protected:
  ~TZelSystemButton() override;

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  // Non-client mouse messages of the maximise button; true when the message was one of them.
  bool HandleNonClientMouse(UINT message, LPARAM lParam);
  // Clears the hover and press looks once the pointer is off the button.
  void HoverCheck();
  bool PointerOnButton() const;

  std::wstring FCaption;
  bool FActive = true;
  TZelSystemButtonType FButtonType = sbOther;
  std::unique_ptr<TTimer> FTimer;
  bool FShowCaption = true;
};
