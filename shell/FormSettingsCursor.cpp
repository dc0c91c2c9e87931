// The settings window's Cursor Highlight page.
#include "shell/FormSettings.h"
#include "toolkit/ZelPanel.h"

void TfrmSettings::BuildMousePage() {
  ZelPanel4 = MakePreviewStrip(pnlMouse, L"ZelPanel4", SVG2Image1, PaintBox1);
  pnlMouse->MatchHeightToContent();
}

void TfrmSettings::LoadMouseSettings() {}
