#include "shell/FormMain.h"

#include <string>

#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/FormScreencast.h"
#include "core/JsonIO.h"
#include "core/KeyboardHook.h"
#include "core/MouseHighlight.h"
#include "core/MouseHook.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/Utf.h"
#include "shell/FormSettings.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/WindowsThemeManager.h"
#include "toolkit/ZelHotKey.h"
#include "toolkit/ZelMenuFlyout.h"

TfrmMain* frmMain = nullptr;

namespace {

constexpr wchar_t SettingsFileName[] = L"settings.json";
// Posted to the main form: the keystroke overlay's first-key work, done once the program is up.
constexpr UINT WM_WARM_UP_KEY_OVERLAY = WM_APP + 0x120;
constexpr wchar_t CheckGlyph[] = L"\uE001";
constexpr wchar_t NoGlyph[] = L" ";

std::wstring UnreadableSettingsBalloon(const TSettingsLoadResult& load) {
  std::wstring text = L"Tapglow could not read its settings and uses the default settings.";
  if (!load.KeptFileName.empty())
    text += L" The unreadable file was kept as \"" +
            load.KeptFileName.substr(load.KeptFileName.find_last_of(L'\\') + 1) + L"\".";
  else
    text += L" The file is left as it is, and changes are not saved.";
  return text;
}

std::wstring JoinSentences(const std::wstring& first, const std::wstring& second) {
  if (first.empty() || second.empty())
    return first + second;
  return first + L" " + second;
}

}  // namespace

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) {
  SetName(L"frmMain");
  SetCaption(L"Tapglow");
  TrayIcon1 = new TTrayIcon(this);
  TrayIcon1->SetName(L"TrayIcon1");
  TrayIcon1->SetHint(L"Tapglow");
  TrayIcon1->OnMouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
    TrayIcon1MouseUp(button, shift, x, y);
  };
  ZelMenuFlyout1 = new TZelMenuFlyout(this);
  ZelMenuFlyout1->SetName(L"ZelMenuFlyout1");
  ZelMenuFlyout1->SetImageType(itFont);
  ZelMenuFlyout1->SetFlyoutDirection(fdUp);
  ActionList1 = new TActionList(this);
  ActionList1->SetName(L"ActionList1");
  actKeystroke = MakeAction(L"actKeystroke", L"Highlight Keystrokes", NoGlyph, &TfrmMain::actKeystrokeExecute);
  actMouse = MakeAction(L"actMouse", L"Highlight Cursor", NoGlyph, &TfrmMain::actMouseExecute);
  actSettings = MakeAction(L"actSettings", L"Settings...", L"\uE115", &TfrmMain::actSettingsExecute);
  actExit = MakeAction(L"actExit", L"Exit", L"\uF3B1", &TfrmMain::actExitExecute);
  N1 = MakeMenuItem(ZelMenuFlyout1->Items(), L"N1", nullptr);
  HighlightCursor1 = MakeMenuItem(N1, L"HighlightCursor1", actMouse);
  HighlightKeystrokes1 = MakeMenuItem(N1, L"HighlightKeystrokes1", actKeystroke);
  N2 = MakeMenuItem(N1, L"N2", nullptr);
  Settings1 = MakeMenuItem(N1, L"Settings1", actSettings);
  Exit1 = MakeMenuItem(N1, L"Exit1", actExit);
  OnCreate = [this] { FormCreate(); };
  OnDestroy = [this] { FormDestroy(); };
}

TAction* TfrmMain::MakeAction(const wchar_t* name, const wchar_t* caption, const wchar_t* hint,
                              void (TfrmMain::*execute)()) {
  auto* action = new TAction(this);
  action->SetName(name);
  action->SetCaption(caption);
  action->SetHint(hint);
  action->SetActionList(ActionList1);
  action->OnExecute = [this, execute] { (this->*execute)(); };
  return action;
}

// An item with an action takes its caption from it; one without is a separator ("-").
TMenuItem* TfrmMain::MakeMenuItem(TMenuItem* parent, const wchar_t* name, TAction* action) {
  auto* item = new TMenuItem(this);
  item->SetName(name);
  item->SetAction(action);
  item->SetCaption(action ? action->Caption() : L"-");
  parent->Add(item);
  return item;
}

void TfrmMain::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Never shown; a tool window so that even a stray show would give no taskbar button.
  params.WinClassName = L"TfrmMain";
  params.ExStyle |= WS_EX_TOOLWINDOW;
}

void TfrmMain::FormCreate() {
  // Theme paths in the settings and the symbol font are relative to the program folder.
  SetCurrentDirectoryW(GetProgramFolder().c_str());

  FCurHotKey = std::make_unique<TZelHotKey>(Handle(), L"HotkeyCurHighlight");
  FKeyHotKey = std::make_unique<TZelHotKey>(Handle(), L"HotkeyKeyHighlight");

  LoadSettings();
  ClampSettings(*FSettings, Screen.MonitorCount());

  FCurTheme = std::make_unique<TCurTheme>(*FSettings);
  FKeyTheme = std::make_unique<TKeyTheme>(*FSettings);
  FWindowsThemeManager = std::make_unique<TWindowsThemeManager>();

  // A shortcut Windows refuses stays unregistered, and the start balloon tells of it; the tray menu still
  // toggles the overlays. Later, each time the user asks for a shortcut (the settings window saved it or
  // switched it on) and Windows refuses it, the balloon tells of it again: that switch has no shortcut.
  FCurHotKey->SetHotKeyText(FSettings->CurShortcut);
  FCurHotKey->SetActive(FSettings->UseCurShortcut);
  FKeyHotKey->SetHotKeyText(FSettings->KeyShortcut);
  FKeyHotKey->SetActive(FSettings->UseKeyShortcut);
  FCurHotKey->OnRegisterKey = [this] { ReportRefusedShortcut(*FCurHotKey); };
  FKeyHotKey->OnRegisterKey = [this] { ReportRefusedShortcut(*FKeyHotKey); };

  InstallMouseHook();

  // An overlay that cannot be switched on (a refused hook) stays off for this run; the setting keeps the
  // user's wish, and the tray or the shortcut can try again. Failing the whole start would fail every start.
  const auto switchAtStart = [](auto&& highlight) {
    try {
      highlight();
    } catch (...) {
      Application.HandleException(std::current_exception());
    }
  };
  switchAtStart([this] { CurHighlight(FSettings->CurHighlightEnabled); });
  switchAtStart([this] { KeyHighlight(FSettings->KeyHighlightEnabled); });

  TrayIcon1->SetVisible(true);
  ShowStartBalloon();
  FCreated = true;
  QueueKeyOverlayWarmUp();
}

void TfrmMain::QueueKeyOverlayWarmUp() { PostMessageW(Handle(), WM_WARM_UP_KEY_OVERLAY, 0, 0); }

// What the first key would pay for and no later one does: the overlay's window, the theme's cap
// pictures, its fonts and the first text drawn. Done from the message loop, after start-up.
void TfrmMain::WarmUpKeyOverlay() {
  if (!FCreated || !frmScreencast)
    return;
  try {
    frmScreencast->Handle();  // made, not shown
    FKeyTheme->WarmUp();
  } catch (...) {
    // The first key then does the work itself, and reports what fails there.
    Application.HandleException(std::current_exception());
  }
}

void TfrmMain::LoadSettings() {
  FSettings = LoadStartupSettings(GetDataFilePath(SettingsFileName), FSettingsLoad);
  if (FSettingsLoad.Unreadable) {
    std::wstring message = L"Tapglow: the settings file cannot be read (" + Utf8ToUtf16(FSettingsLoad.Reason) + L")";
    OutputDebugStringW(message.c_str());
  }
}

void TfrmMain::ShowStartBalloon() {
  // One balloon: a second one would replace the first before it is read.
  const std::wstring refused = RefusedShortcutsText({FCurHotKey.get(), FKeyHotKey.get()});
  if (FSettingsLoad.Unreadable) {
    // Said once: the next start reads the file written at exit. Not a first start either.
    ShowWarningBalloon(JoinSentences(UnreadableSettingsBalloon(FSettingsLoad), refused));
  } else if (!refused.empty()) {
    ShowWarningBalloon(FSettings->FirstStart ? JoinSentences(FirstStartBalloon, refused) : refused);
  } else if (FSettings->FirstStart) {
    TrayIcon1->BalloonHint = FirstStartBalloon;
    TrayIcon1->ShowBalloonHint();
  }
  FSettings->FirstStart = false;
}

void TfrmMain::ShowWarningBalloon(const std::wstring& text) {
  TrayIcon1->BalloonTitle = L"Tapglow";
  TrayIcon1->BalloonHint = text;
  TrayIcon1->BalloonFlags = bfWarning;
  TrayIcon1->ShowBalloonHint();
}

void TfrmMain::ReportRefusedShortcut(const TZelHotKey& hotKey) {
  const std::wstring text = RefusedShortcutsText({&hotKey});
  if (!text.empty())
    ShowWarningBalloon(text);
}

std::wstring TfrmMain::RefusedShortcutsText(std::initializer_list<const TZelHotKey*> hotKeys) const {
  std::wstring text;
  int told = 0;
  for (const TZelHotKey* hotKey : hotKeys) {
    if (!hotKey->Refused())
      continue;
    const std::wstring shortcut = hotKey->GetHotKeyText();
    const TZelHotKey& other = hotKey == FCurHotKey.get() ? *FKeyHotKey : *FCurHotKey;
    // Both switches with one shortcut: only a settings file can bring that, the dialog saves no such pair.
    const bool heldByTheOther = other.Registered() && other.GetHotKeyText() == shortcut;
    text = JoinSentences(text, heldByTheOther ? ShortcutOfTheOtherSwitch(*hotKey).Sentence() + L"."
                                              : shortcut + L" is used by another program.");
    ++told;
  }
  if (told == 0)
    return {};
  return JoinSentences(
      text, told == 1 ? L"Choose another shortcut in the settings." : L"Choose other shortcuts in the settings.");
}

TTakenShortcut TfrmMain::ShortcutOfTheOtherSwitch(const TZelHotKey& hotKey) const {
  if (&hotKey == FCurHotKey.get())
    return {FKeyHotKey->GetHotKeyText(), actKeystroke->Caption()};
  if (&hotKey == FKeyHotKey.get())
    return {FCurHotKey->GetHotKeyText(), actMouse->Caption()};
  return {};
}

void TfrmMain::FormDestroy() {
  // The settings window goes first: it writes its placement, and it uses the hotkeys and settings.
  FreeAndNil(frmSettings);
  FCurHotKey.reset();
  FKeyHotKey.reset();
  UninstallMouseHook();
  CurHighlight(false);
  KeyHighlight(false);
  FWindowsThemeManager.reset();
  FCurTheme.reset();
  FKeyTheme.reset();
  // A start-up that failed half-way has changed nothing worth writing.
  if (FCreated)
    SaveSettings();
  FSettings.reset();
  if (frmMain == this)
    frmMain = nullptr;
}

void TfrmMain::SaveSettings() {
  if (!FSettings)
    return;
  // An unreadable file that could not be kept aside is not overwritten: it may hold the user's work.
  if (FSettingsLoad.Unreadable && FSettingsLoad.KeptFileName.empty())
    return;
  try {
    SaveToJsonFile(GetDataFilePath(SettingsFileName), *FSettings);
  } catch (const std::exception& error) {
    Application.HandleException(std::current_exception());
    // The user is told that this session's changes are lost, except while Windows ends the session,
    // which a message box would hold up.
    if (!Application.EndingSession()) {
      const std::wstring text = L"Tapglow could not save its settings:\n" + Utf8ToUtf16(error.what());
      MessageBoxW(nullptr, text.c_str(), L"Tapglow", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
  }
}

void TfrmMain::CurHighlight(bool enable) {
  if (enable) {
    if (frmMouseHighlight)
      return;
    auto* halo = new TfrmMouseHighlight(*FSettings, *FCurTheme);
    try {
      FCurTheme->RecreateImages(halo->Monitor().PixelsPerInch);
      frmMouseHighlight = halo;
      halo->SetEnableHighlight(true);
    } catch (...) {
      // Never a half-made halo: the overlay stays off, as its global says.
      frmMouseHighlight = nullptr;
      halo->Free();
      throw;
    }
    ReinstallMouseHook();
  } else {
    FreeAndNil(frmMouseHighlight);
  }
  if (frmSettings)
    frmSettings->CurHighlightChanged(IsCurHighlightOn());
}

void TfrmMain::KeyHighlight(bool enable) {
  if (enable == IsKeyboardHookInstalled())
    return;
  if (enable) {
    // Left over only if an earlier switch failed half-way: freed, never orphaned beside a second one.
    FreeAndNil(frmScreencast);
    // The global is set before the hook exists, so the hook never sees an overlay that is not there.
    frmScreencast = new TfrmScreencast(*FSettings, *FKeyTheme);
    try {
      ReinstallMouseHook();
      InstallKeyboardHook();
    } catch (...) {
      // A refused hook leaves the overlay off, as IsKeyboardHookInstalled says, and no window behind.
      UninstallKeyboardHook();
      FreeAndNil(frmScreencast);
      throw;
    }
    if (FCreated)
      QueueKeyOverlayWarmUp();
  } else {
    UninstallKeyboardHook();
    FreeAndNil(frmScreencast);
  }
  if (frmSettings)
    frmSettings->KeyHighlightChanged(IsKeyHighlightOn());
}

void TfrmMain::ReinstallMouseHook() {
  // Removed and installed again, so that it is called before hooks installed since the start.
  UninstallMouseHook();
  InstallMouseHook();
}

bool TfrmMain::IsCurHighlightOn() const { return frmMouseHighlight != nullptr; }

bool TfrmMain::IsKeyHighlightOn() const { return IsKeyboardHookInstalled(); }

void TfrmMain::actMouseExecute() {
  if (!FSettings)
    return;
  FSettings->CurHighlightEnabled = !FSettings->CurHighlightEnabled;
  try {
    CurHighlight(FSettings->CurHighlightEnabled);
  } catch (...) {
    FSettings->CurHighlightEnabled = IsCurHighlightOn();  // the setting follows what really happened
    throw;
  }
}

void TfrmMain::actKeystrokeExecute() {
  if (!FSettings)
    return;
  FSettings->KeyHighlightEnabled = !FSettings->KeyHighlightEnabled;
  try {
    KeyHighlight(FSettings->KeyHighlightEnabled);
  } catch (...) {
    FSettings->KeyHighlightEnabled = IsKeyHighlightOn();
    throw;
  }
}

void TfrmMain::actSettingsExecute() {
  if (!frmSettings || frmSettings->Closing())
    frmSettings = TfrmSettings::CreateEx(nullptr, *FSettings, *FCurTheme, *FKeyTheme);
  frmSettings->Show();
  if (frmSettings->WindowState() == wsMinimized)
    frmSettings->SetWindowState(wsNormal);
  Application.BringToFront();
  // Above every window once, then an ordinary window again.
  frmSettings->SetFormStyle(fsStayOnTop);
  frmSettings->SetFormStyle(fsNormal);
}

void TfrmMain::actExitExecute() { Application.Terminate(); }

void TfrmMain::TrayIcon1MouseUp(TMouseButton button, TShiftState, int, int) {
  if (!FCreated)
    return;
  // The painter is shared: this sets the look of every toolkit control drawn from now on.
  if (Painter)
    Painter->SetDarkMode(IsDarkTheme(static_cast<TZelTheme>(FSettings->Theme), *FWindowsThemeManager));

  if (button == mbRight) {
    actMouse->SetHint(FSettings->CurHighlightEnabled ? CheckGlyph : NoGlyph);
    actKeystroke->SetHint(FSettings->KeyHighlightEnabled ? CheckGlyph : NoGlyph);
    PopupTrayMenu();
  } else if (button == mbLeft) {
    actSettings->Execute();
  }
}

void TfrmMain::PopupTrayMenu() {
  POINT pointer{};
  GetCursorPos(&pointer);
  ZelMenuFlyout1->Popup(nullptr, Screen.MonitorFromPoint(pointer).PixelsPerInch, pointer);
}

LRESULT TfrmMain::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HOTKEY:
      WMHotKey(wParam);
      return 0;
    case WM_DISPLAYCHANGE:
      WMDisplayChange();
      break;
    case WM_WARM_UP_KEY_OVERLAY:
      WarmUpKeyOverlay();
      return 0;
    default:
      break;
  }
  return TForm::WndProc(message, wParam, lParam);
}

void TfrmMain::WMHotKey(WPARAM id) {
  if (id == 0 || !FCreated)
    return;
  if (id == FCurHotKey->HotKeyId())
    actMouse->Execute();
  if (id == FKeyHotKey->HotKeyId())
    actKeystroke->Execute();
}

void TfrmMain::WMDisplayChange() {
  if (!FSettings)
    return;
  // Read afresh: the list the screen kept may still hold a monitor that was just unplugged.
  Screen.RefreshMonitors();
  FSettings->KeyMonitor = ValidMonitorIndex(FSettings->KeyMonitor, Screen.MonitorCount());
  if (frmSettings)
    frmSettings->RefreshMonitors();
}
