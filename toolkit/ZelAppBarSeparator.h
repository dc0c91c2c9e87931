#pragma once
#include "toolkit/ZelAppBarButton.h"

// A thin line between groups of app-bar buttons or menu rows. Disabled for its whole life, so it never
// takes the pointer, the focus or a click.
class TZelAppBarSeparator : public TZelAppBarButton {
public:
  explicit TZelAppBarSeparator(TComponent* owner);

  TZelOrientation Orientation() const { return FOrientation; }
  // Sizes the separator across its line: 5 pixels at 96 DPI.
  void SetOrientation(TZelOrientation Value);

  // A horizontal separator sets its height, a vertical one its width, whatever AutoSize says.
  void CalcSize() override;
  void Click() override {}
  int GetDpiIndependentHeight() const override { return 5; }

protected:
  void Paint() override;

private:
  TZelOrientation FOrientation = TZelOrientation::Vertical;
};
