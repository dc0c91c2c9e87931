#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "platform/forms/Form.h"

class TAction;
class TCurTheme;
class TFormSetting;
class TKeyTheme;
class TSettings;
class TfrmAbout;
class TZelBorder;
class TZelAppBarButton;
class TZelCheckBox;
class TZelComboBox;
class TZelExpander;
class TZelHotKey;
class TZelFormStyleBackdrop;
class TZelToggleSwitch;
class TZelListView;
class TZelPanel;
class TZelScrollBox;
class TZelTextBlock;
class TZelTitlebar;

// The settings window: its own title bar over the backdrop, the page list at the left (narrow below
// 800 pixels at 96 DPI), one page at a time in the scroll box at the right. It edits the main form's
// settings and themes in place and owns none of them. At most one exists (frmSettings); closing frees it,
// and its placement is kept in form.ini.
class TfrmSettings : public TForm {
public:
  // Use CreateEx: the references are in place before the window is built and scaled.
  TfrmSettings(TComponent* AOwner, TSettings& Settings, TCurTheme& CurTheme, TKeyTheme& KeyTheme);
  static TfrmSettings* CreateEx(TComponent* AOwner, TSettings& Settings, TCurTheme& CurTheme, TKeyTheme& KeyTheme);

  // The page area's width for a page: the scroll area less the scroll bar's room, at most 1000 (96 DPI).
  int GetPageWidth();
  void HideAllPages();
  // Scales the whole window from one DPI to the other, client size and size limits included.
  void RescaleForDpi(int OldDpi, int NewDpi);
  TfrmAbout* About() const { return FAbout; }

  TZelTitlebar* ZelTitlebar1 = nullptr;
  TZelPanel* ZelPanel1 = nullptr;
  TZelListView* ZelListView1 = nullptr;
  TZelTextBlock* lblTitle = nullptr;
  TZelScrollBox* ZelScrollBox1 = nullptr;
  TZelPanel* pnlGeneral = nullptr;
  TZelPanel* pnlMouse = nullptr;
  TZelPanel* pnlKeystroke = nullptr;
  TZelPanel* pnlPosition = nullptr;
  TZelFormStyleBackdrop* ZelFormStyleSolid1 = nullptr;
  // The General page.
  TZelExpander* pnlGeneralCur = nullptr;
  TZelToggleSwitch* cbCurEnabled = nullptr;
  TZelCheckBox* cbUseCurShortcut = nullptr;
  TZelAppBarButton* btnCurHotKey = nullptr;
  TZelExpander* pnlGeneralKey = nullptr;
  TZelToggleSwitch* cbKeyEnabled = nullptr;
  TZelCheckBox* cbUseKeyShortcut = nullptr;
  TZelAppBarButton* btnKeyHotKey = nullptr;
  TZelBorder* pnlStartup = nullptr;
  TZelToggleSwitch* cbStartup = nullptr;
  TZelBorder* pnlTheme = nullptr;
  TZelComboBox* cmbTheme = nullptr;

  void FormCreate();
  void FormShow();
  void FormResize();
  void FormClose(TCloseAction& Action);
  void FormActivate();
  // Shows each setting in its control; from then on every control writes its setting at once.
  void LoadSettingsToControls();
  void cbStartupToggled();
  void cbCurEnabledToggled();
  void cbKeyEnabledToggled();
  void cbUseCurShortcutClicked();
  void cbUseKeyShortcutClicked();
  void btnCurHotKeyClicked();
  void btnKeyHotKeyClicked();
  // The main form switched an overlay (from here, the tray menu or a shortcut): the switch follows.
  void CurHighlightChanged(bool on);
  void KeyHighlightChanged(bool on);
  void cmbThemeChange();
  // The data of the Run value that starts this program with Windows: its full path in quotes.
  static std::wstring GetStartupCommand();
  // The Run value starts this very program (another copy's path does not count).
  static bool IsStartupOurs();
  void ZelListView1Clicked();
  void ZelFormStyleSolid1ThemeChanged();

protected:
  void Loaded() override;
  void CreateParams(TCreateParams& Params) override;
  LRESULT WndProc(UINT Message, WPARAM wParam, LPARAM lParam) override;
  void BeforeDestruction() override;

private:
  int s(int n) const { return MulDiv(n, PixelsPerInch(), 96); }
  TZelPanel* MakePage(const wchar_t* name);
  // A card of a page: glyph, title and second line at the left, the control (made by the caller) at the
  // right edge.
  TZelBorder* MakeCard(TZelPanel* page, int top, wchar_t glyph, const wchar_t* title, const wchar_t* subtitle);
  // An expander card: its header as a card's, its body below; collapsed in FormCreate.
  TZelExpander* MakeExpanderCard(TZelPanel* page, int top, wchar_t glyph, const wchar_t* title,
                                 const wchar_t* subtitle);
  void DecorateCard(TZelBorder* card, TZelPanel* page, int top, wchar_t glyph, const wchar_t* title,
                    const wchar_t* subtitle);
  void PlaceCardControl(TZelBorder* card, TControl* control);
  // The overlay switch of an expander card and, in its body, the "Shortcut" box and the shortcut button.
  void MakeHighlightBody(TZelExpander* card, TZelToggleSwitch*& enabled, TZelCheckBox*& useShortcut,
                         TZelAppBarButton*& hotKeyButton);
  // The shortcut dialog for the hotkey; the stored text changes only when the shortcut did.
  void EditHotKey(TZelHotKey& hotKey, std::wstring& storedText, TZelAppBarButton* button, TZelToggleSwitch* sw);
  // Runs the main form's action for an overlay; the switch then shows the setting as the action left it.
  static void RunOverlayAction(TAction& action, const bool& enabled, TZelToggleSwitch* sw);
  static void AlignWithSwitch(TZelAppBarButton* button, TZelToggleSwitch* sw);
  void BuildGeneralPage();
  void AddPageItems();
  void UseWindowsCaption();
  void WMDpiChanged(WPARAM wParam, const RECT& suggested);

  TSettings& FSettings;  // not owned
  TCurTheme& FCurTheme;  // not owned
  TKeyTheme& FKeyTheme;  // not owned
  std::unique_ptr<TFormSetting> FFormSizeSetting;
  TfrmAbout* FAbout = nullptr;  // owned by the window
  bool FShown = false;
  bool FFormActivated = false;
};

// The open settings window; null while there is none.
extern TfrmSettings* frmSettings;
