#pragma once
#include <string>
#include <vector>

#include "toolkit/ZelControl.h"

class TComboBoxPopupForm;

// A drop-down list: a rounded field that shows the chosen line and a chevron. A mouse release on the
// field or the release of Space opens the drop-down; a pick there sets ItemIndex and fires OnChange.
// Lines "name=value" show their name.
class TZelComboBox : public TZelControl {
public:
  explicit TZelComboBox(TComponent* owner);
  ~TZelComboBox() override;

  const std::vector<std::wstring>& Items() const { return FItems; }
  void SetItems(std::vector<std::wstring> Value);
  // The chosen line, -1 for none; writing fires no OnChange.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value) { SetAndInvalidate(FItemIndex, Value); }
  int DropDownCount = 8;
  TNotifyEvent OnChange;

  // The whole chosen line; empty when ItemIndex is not a line.
  std::wstring GetText() const;
  // The text the field shows: the chosen line's name part.
  std::wstring DisplayText() const;
  bool IsDropDownOpen() const { return FDropDown != nullptr; }
  // The open drop-down, or null.
  TComboBoxPopupForm* DropDown() const { return FDropDown; }

protected:
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

private:
  void OpenDropDown();
  void ItemSelected(TComboBoxPopupForm& Form);
  // A mouse button is down with the pointer over the field.
  bool IsPressedUnderPointer() const;

  std::vector<std::wstring> FItems;
  int FItemIndex = -1;
  TComboBoxPopupForm* FDropDown = nullptr;  // not owned: it frees itself when it closes
  // The press came while the drop-down was open: its release only closes it.
  bool FPressClosesDropDown = false;
};
