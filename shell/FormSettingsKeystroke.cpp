// The settings window's Keystroke Highlight page.
#include "shell/FormSettings.h"
#include "toolkit/ZelPanel.h"

void TfrmSettings::BuildKeystrokePage() {
  ZelPanel3 = MakePreviewStrip(pnlKeystroke, L"ZelPanel3", SVG2Image2, pbKey);
  pnlKeystroke->MatchHeightToContent();
}

void TfrmSettings::LoadKeystrokeSettings() {}
