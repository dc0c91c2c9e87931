#pragma once
#include <string>

#include "toolkit/ZelKeyActivatedControl.h"

// The on/off switch with "On" or "Off" beside it. The user flips it with any mouse button's release
// after a press on it (wherever the pointer is then) or with Space released after being pressed on it;
// OnToggled follows, with IsOn already the new state. Setting IsOn from code fires nothing.
class TZelToggleSwitch : public TZelKeyActivatedControl {
public:
  explicit TZelToggleSwitch(TComponent* owner);

  bool IsOn() const { return FIsOn; }
  void SetIsOn(bool Value);
  // The user's flip: the state turns over, then OnToggled.
  void Toggle();

  TNotifyEvent OnToggled;

protected:
  void Paint() override;
  void KeyActivated() override;

private:
  bool FIsOn = false;
  const std::wstring FOnText = L"On";
  const std::wstring FOffText = L"Off";
};
