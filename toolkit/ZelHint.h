#pragma once
#include "platform/forms/HintWindow.h"

// The hint window in the painter's colours, with rounded corners where the system draws them. The
// window backdrop makes it the application's hint window class.
class TZelHint : public THintWindow {
public:
  explicit TZelHint(TComponent* owner);

protected:
  void CreateHandle() override;
  void Paint() override;
  void NCPaint(HDC dc) override;
};
