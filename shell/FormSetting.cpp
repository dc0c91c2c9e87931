#include "shell/FormSetting.h"

#include <cstdint>
#include <optional>

#include "core/AppData.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/TextFile.h"

namespace {

// What the file holds for a value that was never written.
constexpr int NotStored = 2147483647;
// A real placement file is a few hundred bytes; the profile API reads a larger one for seconds, so it is
// treated as unreadable: neither read nor written.
constexpr uint64_t MaxFormIniSize = 256 * 1024;

std::unique_ptr<TIniFile> OpenPlacementFile(const std::wstring& fileName) {
  if (IsFileLargerThan(fileName, MaxFormIniSize))
    return nullptr;
  return std::make_unique<TIniFile>(fileName);
}

std::optional<int64_t> Stored(int value) {
  if (value == NotStored)
    return std::nullopt;
  return value;
}

POINT CentreOfFirstMonitor(const TForm& form) {
  const TMonitor& monitor = Screen.Monitors(0);
  return {monitor.Left() + monitor.Width() / 2 - form.Width() / 2,
          monitor.Top() + monitor.Height() / 2 - form.Height() / 2};
}

}  // namespace

struct TFormSetting::TStoredMonitor {
  int Num, Left, Top, Width, Height, Dpi;
};

TFormSetting::TFormSetting(TForm& frm, bool isMainForm)
    : IsMain(isMainForm), FFrm(&frm), f(OpenPlacementFile(GetFormIniPath())) {
  Restore();
}

TFormSetting::~TFormSetting() {
  Save();
  f.reset();
}

std::wstring TFormSetting::GetFormIniPath() { return GetDataFilePath(L"form.ini"); }

void TFormSetting::Restore() {
  if (!f) {
    FMaximized = IsMain;  // as when nothing is stored
    CentreOnFirstMonitor();
    return;
  }
  const std::wstring section = FFrm->Name();
  if (IsMain)
    FMaximized = f->ReadBool(section, L"Maximized", true);

  const TStoredMonitor stored{
      f->ReadInteger(section, L"MonNum", NotStored),    f->ReadInteger(section, L"MonLeft", NotStored),
      f->ReadInteger(section, L"MonTop", NotStored),    f->ReadInteger(section, L"MonWidth", NotStored),
      f->ReadInteger(section, L"MonHeight", NotStored), f->ReadInteger(section, L"MonDpi", USER_DEFAULT_SCREEN_DPI)};
  if (stored.Num == NotStored || stored.Left == NotStored || stored.Top == NotStored || stored.Width == NotStored ||
      stored.Height == NotStored) {
    CentreOnFirstMonitor();
    return;
  }

  std::optional<int64_t> x, y, w, h;
  if (MonitorChanged(stored)) {
    const POINT centre = CentreOfFirstMonitor(*FFrm);
    x = centre.x;
    y = centre.y;
    FInvalidMonitor = true;
  } else {
    x = Stored(f->ReadInteger(section, L"Left", NotStored));
    y = Stored(f->ReadInteger(section, L"Top", NotStored));
    w = Stored(f->ReadInteger(section, L"Width", NotStored));
    h = Stored(f->ReadInteger(section, L"Height", NotStored));
  }
  if (!x || !y)
    return;

  // 64-bit throughout: a hand-edited file may hold values near the 32-bit limits.
  const RECT desktop = Screen.DesktopRect();
  if (*x < desktop.left) {
    if (w)
      *w -= desktop.left - *x;
    x = desktop.left;
  }
  if (*y < desktop.top) {
    if (h)
      *h -= desktop.top - *y;
    y = desktop.top;
  }
  const bool sized = w && h;
  if (sized) {
    if (*x + *w > desktop.right)
      w = desktop.right - *x;
    if (*y + *h > desktop.bottom)
      h = desktop.bottom - *y;
  }
  // A rectangle that the clamps leave empty or outside the desktop (a hand-edited file) is no place to
  // open a window: centre it as if nothing were stored.
  if (*x >= desktop.right || *y >= desktop.bottom || (sized && (*w <= 0 || *h <= 0))) {
    CentreOnFirstMonitor();
    return;
  }
  if (sized)
    FFrm->SetBounds(static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w), static_cast<int>(*h));
  else
    FFrm->SetBounds(static_cast<int>(*x), static_cast<int>(*y), FFrm->Width(), FFrm->Height());
}

bool TFormSetting::MonitorChanged(const TStoredMonitor& stored) {
  if (stored.Num < 0 || stored.Num >= Screen.MonitorCount())
    return true;
  const TMonitor& monitor = Screen.Monitors(stored.Num);
  return monitor.Left() != stored.Left || monitor.Top() != stored.Top || monitor.Width() != stored.Width ||
         monitor.Height() != stored.Height || monitor.PixelsPerInch != stored.Dpi;
}

void TFormSetting::CentreOnFirstMonitor() {
  const POINT centre = CentreOfFirstMonitor(*FFrm);
  FFrm->SetBounds(centre.x, centre.y, FFrm->Width(), FFrm->Height());
}

void TFormSetting::Save() {
  if (!f || !FFrm->HandleAllocated())
    return;
  const HWND window = FFrm->Handle();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(window, &placement))
    return;  // nothing known: keep what the file holds
  RECT normal = placement.rcNormalPosition;
  // Tool windows get screen coordinates; all others the workspace coordinates of their monitor.
  if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
      normal = WorkspaceToScreen(normal, info.rcMonitor, info.rcWork);
  }
  try {
    const std::wstring section = FFrm->Name();
    if (IsMain)
      f->WriteBool(section, L"Maximized", FFrm->WindowState() == wsMaximized);
    f->WriteInteger(section, L"Left", normal.left);
    f->WriteInteger(section, L"Top", normal.top);
    f->WriteInteger(section, L"Width", normal.right - normal.left);
    f->WriteInteger(section, L"Height", normal.bottom - normal.top);
    const TMonitor& monitor = FFrm->Monitor();
    f->WriteInteger(section, L"MonNum", monitor.MonitorNum);
    f->WriteInteger(section, L"MonLeft", monitor.Left());
    f->WriteInteger(section, L"MonTop", monitor.Top());
    f->WriteInteger(section, L"MonWidth", monitor.Width());
    f->WriteInteger(section, L"MonHeight", monitor.Height());
    f->WriteInteger(section, L"MonDpi", monitor.PixelsPerInch);
  } catch (...) {
    // The window closes whatever happens to its placement.
  }
}

RECT WorkspaceToScreen(const RECT& workspaceRect, const RECT& monitorRect, const RECT& workArea) {
  RECT screen = workspaceRect;
  OffsetRect(&screen, workArea.left - monitorRect.left, workArea.top - monitorRect.top);
  return screen;
}
