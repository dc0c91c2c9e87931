#pragma once
#include "toolkit/ZelControl.h"

// The container of the settings pages and of the About page.
class TZelPanel : public TZelControl {
public:
  explicit TZelPanel(TComponent* owner);

  // Height := the lowest bottom edge of the visible children (0 without any) + 15 pixels at 96 DPI.
  void MatchHeightToContent();
};
