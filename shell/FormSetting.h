#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/rtl/IniFile.h"

// Remembers where a window was, in "form.ini" in the data folder (one section per window, named after
// the form). Made when the window is shown: it puts the window back where it was when the monitor it was
// on is still there with the same geometry and DPI, and centres it on the first monitor otherwise. Freed
// while the window still exists: it writes the window's placement back.
class TFormSetting {
public:
  TFormSetting(TForm& frm, bool isMainForm);
  ~TFormSetting();
  TFormSetting(const TFormSetting&) = delete;
  TFormSetting& operator=(const TFormSetting&) = delete;

  static std::wstring GetFormIniPath();

  // The stored monitor no longer matched and the window was centred instead.
  bool InvalidMonitor() const { return FInvalidMonitor; }
  // The "Maximized" value read (true when nothing is stored); only read for the main window.
  bool IsMaximized() const { return FMaximized; }

  const bool IsMain;

private:
  struct TStoredMonitor;
  void Restore();
  bool MonitorChanged(const TStoredMonitor& stored);
  void CentreOnFirstMonitor();
  void Save();

  TForm* FFrm;  // not owned
  bool FInvalidMonitor = false;
  bool FMaximized = false;
  std::unique_ptr<TIniFile> f;
};

// The normal-position rectangle of GetWindowPlacement (workspace coordinates: the work area's offset
// from its monitor taken out) in screen coordinates.
RECT WorkspaceToScreen(const RECT& workspaceRect, const RECT& monitorRect, const RECT& workArea);
