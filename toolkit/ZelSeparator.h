#pragma once
#include "toolkit/ZelGraphicControl.h"
#include "toolkit/ZelTypes.h"

// A hairline across the middle of its rectangle, horizontal or vertical.
class TZelSeparator : public TZelGraphicControl {
public:
  explicit TZelSeparator(TComponent* owner) : TZelGraphicControl(owner) {}

  TZelOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TZelOrientation Value);

protected:
  void Paint() override;

private:
  TZelOrientation FOrientation = TZelOrientation::Horizontal;
};
