// The settings window's Keystroke Position page.
#include <string>

#include "core/Settings.h"
#include "platform/forms/Screen.h"
#include "shell/FormSettings.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelPanel.h"

void TfrmSettings::BuildPositionPage() {
  ZelPanel2 = MakePreviewStrip(pnlPosition, L"ZelPanel2", SVG2Image3, pbPos);
  cmbMonitor = new TZelComboBox(this);
  cmbMonitor->SetFocusState(fsUnfocused);
  cmbMonitor->SetBounds(352, 178, 126, cmbMonitor->Height());
  cmbMonitor->OnChange = [this](TComponent*) { cmbMonitorChange(); };
  cmbMonitor->SetParent(ZelPanel2);
  pnlPosition->MatchHeightToContent();
}

void TfrmSettings::RefreshMonitors() {
  std::vector<std::wstring> names;
  for (int i = 0; i < Screen.MonitorCount(); ++i) names.push_back(L"Monitor " + std::to_wstring(i + 1));
  cmbMonitor->SetItems(std::move(names));
  if (FSettings.KeyMonitor < 0 || FSettings.KeyMonitor >= Screen.MonitorCount())
    FSettings.KeyMonitor = 0;
  cmbMonitor->SetItemIndex(FSettings.KeyMonitor);
}

void TfrmSettings::cmbMonitorChange() {
  const int index = cmbMonitor->ItemIndex();
  if (index < 0 || index >= Screen.MonitorCount())
    return;  // no row picked: nothing to store
  FSettings.KeyMonitor = index;
}

void TfrmSettings::LoadPositionSettings() {}
