/*
 * Accepts child controls and paints double-buffered; MatchHeightToContent scans the visible
 * children only.
 */
#include "toolkit/ZelPanel.h"

#include <algorithm>

TZelPanel::TZelPanel(TComponent* owner) : TZelControl(owner) {
  SetControlStyle(ControlStyle() | csAcceptsControls);
  DoubleBuffered = true;
}

void TZelPanel::MatchHeightToContent() {
  int bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (child->Visible())
      bottom = std::max(bottom, child->Top() + child->Height());
  }
  // Children ending at 40 and 90 give 105 at 96 DPI.
  SetHeight(bottom + calc(15));
}
