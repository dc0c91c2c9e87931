#pragma once
#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/forms/ActionList.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputTypes.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/TrayIcon.h"
#include "shell/StartupSettings.h"

class TCurTheme;
class TKeyTheme;
class TSettings;
class TWindowsThemeManager;
class TZelHotKey;
struct TTakenShortcut;
class TZelMenuFlyout;

// The hidden main form: never shown, it owns what lives as long as the program (settings, themes,
// theme query, the two global shortcuts), keeps the tray icon, switches the cursor halo and the
// keystroke overlay with their hooks, answers the shortcuts and display changes, and fixes the order
// of start-up (FormCreate) and shut-down (FormDestroy). Every way of toggling an overlay goes through
// actMouse and actKeystroke.
class TfrmMain : public TForm {
public:
  explicit TfrmMain(TComponent* owner);

  // Valid from FormCreate to FormDestroy.
  TSettings& Settings() const { return *FSettings; }
  TCurTheme& CurTheme() const { return *FCurTheme; }
  TKeyTheme& KeyTheme() const { return *FKeyTheme; }
  TZelHotKey& CurHotKey() const { return *FCurHotKey; }
  TZelHotKey& KeyHotKey() const { return *FKeyHotKey; }
  TWindowsThemeManager& WindowsThemeManager() const { return *FWindowsThemeManager; }

  // What the shortcut of one switch may not become: the other switch's, named as its action.
  TTakenShortcut ShortcutOfTheOtherSwitch(const TZelHotKey& hotKey) const;

  // Switch an overlay without changing what the settings wish; the actions change both.
  void CurHighlight(bool enable);
  void KeyHighlight(bool enable);
  bool IsCurHighlightOn() const;
  bool IsKeyHighlightOn() const;

  // Owned by the form, in this order.
  TTrayIcon* TrayIcon1;
  TZelMenuFlyout* ZelMenuFlyout1;
  TActionList* ActionList1;
  TAction* actKeystroke;
  TAction* actMouse;
  TAction* actSettings;
  TAction* actExit;
  // The tray menu's items: N1 holds the rows.
  TMenuItem* N1;
  TMenuItem* HighlightCursor1;
  TMenuItem* HighlightKeystrokes1;
  TMenuItem* N2;
  TMenuItem* Settings1;
  TMenuItem* Exit1;

  void FormCreate();
  void FormDestroy();
  void actMouseExecute();
  void actKeystrokeExecute();
  void actSettingsExecute();
  void actExitExecute();
  void TrayIcon1MouseUp(TMouseButton button, TShiftState shift, int x, int y);

  static constexpr const wchar_t* FirstStartBalloon = L"You can find Tapglow in your taskbar notification area.";

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  TAction* MakeAction(const wchar_t* name, const wchar_t* caption, const wchar_t* hint, void (TfrmMain::*execute)());
  TMenuItem* MakeMenuItem(TMenuItem* parent, const wchar_t* name, TAction* action);
  void PopupTrayMenu();
  void ReinstallMouseHook();
  void LoadSettings();
  void ShowStartBalloon();
  void ShowWarningBalloon(const std::wstring& text);
  // Tells, in the tray balloon, that Windows refused the hotkey's shortcut, when it did.
  void ReportRefusedShortcut(const TZelHotKey& hotKey);
  // What to tell of the refused ones among them: a sentence for each, or empty when none is refused.
  std::wstring RefusedShortcutsText(std::initializer_list<const TZelHotKey*> hotKeys) const;
  void SaveSettings();
  void WMHotKey(WPARAM id);
  void WMDisplayChange();
  void QueueKeyOverlayWarmUp();
  void WarmUpKeyOverlay();

  std::unique_ptr<TSettings> FSettings;
  std::unique_ptr<TWindowsThemeManager> FWindowsThemeManager;
  std::unique_ptr<TCurTheme> FCurTheme;
  std::unique_ptr<TKeyTheme> FKeyTheme;
  std::unique_ptr<TZelHotKey> FCurHotKey;
  std::unique_ptr<TZelHotKey> FKeyHotKey;
  TSettingsLoadResult FSettingsLoad;
  bool FCreated = false;  // FormCreate went through; messages before or after that find nothing to do
};

// The main form, set by the application before FormCreate runs; null before and after.
extern TfrmMain* frmMain;
