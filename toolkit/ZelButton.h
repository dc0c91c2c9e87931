#pragma once
#include <string>

#include "toolkit/ZelKeyActivatedControl.h"

// The dialog push button: a caption on the standard face, or on the accent face when Active (the
// dialog's main action). A left release over it, or Enter or Space released after being pressed on
// it, clicks it.
class TZelButton : public TZelKeyActivatedControl {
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
  void KeyActivated() override;

private:
  std::wstring FCaption = L"Button";
  bool FActive = false;
};
