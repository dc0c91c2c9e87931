#pragma once
#include <functional>

#include "platform/forms/GraphicControl.h"

// A windowless rectangle whose owner paints it in OnPaint.
class TPaintBox : public TGraphicControl {
public:
  explicit TPaintBox(TComponent* owner);

  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};
