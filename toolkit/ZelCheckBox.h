#pragma once
#include <string>

#include "toolkit/ZelKeyActivatedControl.h"

// The check box with its caption to the right. The user flips it with any mouse button's release after
// a press on it (wherever the pointer is then) or with Space released after being pressed on it;
// OnClicked follows, with Checked already the new state. Setting Checked from code fires nothing.
class TZelCheckBox : public TZelKeyActivatedControl {
public:
  explicit TZelCheckBox(TComponent* owner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  // The user's flip: the state turns over, then OnClicked.
  void Toggle();

  TNotifyEvent OnClicked;

protected:
  void Paint() override;
  void KeyActivated() override;

private:
  std::wstring FCaption = L"CheckBox";
  bool FChecked = false;
};
