#pragma once
#include <string>

#include "toolkit/ZelControl.h"
#include "toolkit/ZelKeyRelease.h"

// The dialog push button: a caption on the standard face, or on the accent face when Active (the
// dialog's main action). A left release over it, or Enter or Space released after being pressed on
// it, clicks it.
class TZelButton : public TZelControl {
public:
  explicit TZelButton(TComponent* owner);

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);

  // Fires OnClicked.
  void Click() override;

  TNotifyEvent OnClicked;

protected:
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void DoExit() override;

private:
  std::wstring FCaption = L"Button";
  bool FActive = false;
  TZelKeyRelease FKeyRelease{VK_RETURN, VK_SPACE};
};
