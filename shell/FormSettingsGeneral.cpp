// The settings window's General page: the two overlay cards with their switches and shortcuts, start
// with Windows, and the window's theme.
#include <windows.h>

#include "core/Settings.h"
#include "platform/forms/Application.h"
#include "shell/FormMain.h"
#include "shell/FormSettings.h"
#include "shell/WindowsReg.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelHotKey.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelToggleSwitch.h"

namespace {

// The value name under which the startup entry is written, read and removed. IsStartupOurs
// compares the command stored under this name with this executable's quoted path.
constexpr wchar_t StartupName[] = L"Tapglow";

}  // namespace

// Fills one overlay card's body with three controls. The switch goes in the card's control slot,
// the "Shortcut" box sits below the header, and the shortcut button is anchored top-right. The
// out-parameters are references to the form's own fields, so the caller's fields end up holding
// the new controls.
void TfrmSettings::MakeHighlightBody(TZelExpander* card, TZelToggleSwitch*& enabled, TZelCheckBox*& useShortcut,
                                     TZelAppBarButton*& hotKeyButton) {
  enabled = new TZelToggleSwitch(this);
  enabled->SetFocusState(fsUnfocused);
  PlaceCardControl(card, enabled);
  useShortcut = new TZelCheckBox(this);
  useShortcut->SetFocusState(fsUnfocused);
  useShortcut->SetBounds(56, ExpanderHeaderHeight + 16, 200, 32);
  useShortcut->SetCaption(L"Shortcut");
  useShortcut->SetParent(card);
  hotKeyButton = new TZelAppBarButton(this);
  hotKeyButton->SetFocusState(fsUnfocused);
  hotKeyButton->SetShowCaption(true);
  hotKeyButton->SetAutoSize(true);
  // A placeholder caption that LoadGeneralSettings replaces with the hotkey text. With AutoSize
  // the width follows the caption, so the button is realigned after every caption change.
  hotKeyButton->SetCaption(L"Btn");
  hotKeyButton->SetTop(ExpanderHeaderHeight + 14);
  hotKeyButton->SetAnchors(akTop | akRight);
  hotKeyButton->SetParent(card);
  // This must run after PlaceCardControl, because the alignment reads the switch's final Left and
  // Width.
  AlignWithSwitch(hotKeyButton, enabled);
}

// Lines up the right edges of the button and the switch. For example, a switch at Left 300 with
// Width 40 and a button of Width 90 gives the button Left 250, so both end at 340.
void TfrmSettings::AlignWithSwitch(TZelAppBarButton* button, TZelToggleSwitch* sw) {
  button->SetLeft(sw->Left() + sw->Width() - button->Width());
}

void TfrmSettings::BuildGeneralPage() {
  // The two overlay cards: a switch that runs the overlay's action, a "Shortcut" box that registers or
  // drops the hotkey, and the button that edits the shortcut.
  const struct {
    // The reference fields let the loop write each created control straight into the form's
    // fields.
    TZelExpander*& Card;
    wchar_t Glyph;
    const wchar_t* Title;
    const wchar_t* Subtitle;
    TZelToggleSwitch*& Enabled;
    TZelCheckBox*& UseShortcut;
    TZelAppBarButton*& HotKeyButton;
    // These member pointers bind each card to its own setting, hotkey getter and handlers, so one
    // loop builds both cards.
    bool TSettings::*UseOption;
    TZelHotKey& (TfrmMain::*HotKey)() const;
    void (TfrmSettings::*Toggled)();
    void (TfrmSettings::*HotKeyClicked)();
  } cards[] = {
      {pnlGeneralCur, L'\xE962', L"Cursor", L"Highlight the cursor", cbCurEnabled, cbUseCurShortcut, btnCurHotKey,
       &TSettings::UseCurShortcut, &TfrmMain::CurHotKey, &TfrmSettings::cbCurEnabledToggled,
       &TfrmSettings::btnCurHotKeyClicked},
      {pnlGeneralKey, L'\xE144', L"Keystroke", L"Highlight the keystrokes", cbKeyEnabled, cbUseKeyShortcut,
       btnKeyHotKey, &TSettings::UseKeyShortcut, &TfrmMain::KeyHotKey, &TfrmSettings::cbKeyEnabledToggled,
       &TfrmSettings::btnKeyHotKeyClicked},
  };
  // The cards stack from 0 in steps of ExpanderHeight. The startup and theme cards below assume
  // exactly two cards above them.
  int top = 0;
  for (const auto& c : cards) {
    c.Card = MakeExpanderCard(pnlGeneral, top, c.Glyph, c.Title, c.Subtitle);
    MakeHighlightBody(c.Card, c.Enabled, c.UseShortcut, c.HotKeyButton);
    // Each lambda captures its card's member pointer by value and calls it on this form.
    c.Enabled->OnToggled = [this, toggled = c.Toggled](TComponent*) { (this->*toggled)(); };
    // After the box writes the setting, the matching hotkey is activated or deactivated to follow
    // it. Without the main form, only the setting changes.
    BindCheckBox(c.UseShortcut, c.UseOption, [this, option = c.UseOption, hotKey = c.HotKey] {
      if (frmMain)
        (frmMain->*hotKey)().SetActive(FSettings.*option);
    });
    c.HotKeyButton->OnClicked = [this, clicked = c.HotKeyClicked](TComponent*) { (this->*clicked)(); };
    top += ExpanderHeight;
  }

  pnlStartup = MakeCard(pnlGeneral, 2 * ExpanderHeight, L'\xE102', L"Startup", L"Start Tapglow with Windows");
  cbStartup = new TZelToggleSwitch(this);
  cbStartup->SetFocusState(fsUnfocused);
  cbStartup->OnToggled = [this](TComponent*) { cbStartupToggled(); };
  PlaceCardControl(pnlStartup, cbStartup);

  pnlTheme = MakeCard(pnlGeneral, 2 * ExpanderHeight + CardHeight, L'\xE2B1', L"Theme",
                      L"Change the color of the user interface");
  // A new choice stores the theme setting and applies it to the window at once.
  cmbTheme = MakeCombo(&TSettings::Theme, Run(&TfrmSettings::ApplyTheme));
  PlaceCardControl(pnlTheme, cmbTheme);
  // The panel's height follows its four cards.
  pnlGeneral->MatchHeightToContent();
}

// The command is the executable path wrapped in double quotes, which is also the form that
// AddToStartup writes.
std::wstring TfrmSettings::GetStartupCommand() { return L"\"" + Application.ExeName() + L"\""; }

// Compares ordinally and ignoring case (the TRUE argument). An entry under the same name that
// points to another executable does not count as ours.
bool TfrmSettings::IsStartupOurs() {
  return CompareStringOrdinal(StartupCommand(StartupName).c_str(), -1, GetStartupCommand().c_str(), -1, TRUE) ==
         CSTR_EQUAL;
}

void TfrmSettings::cbStartupToggled() {
  if (cbStartup->IsOn())
    AddToStartup(StartupName, GetStartupCommand());  // also takes the value over from another copy
  else if (IsStartupOurs())
    RemoveFromStartup(StartupName);
  // The registry may have refused: the switch shows what is there now.
  cbStartup->SetIsOn(IsStartupOurs());
}

// Without the main form, nothing runs and the switch keeps the state the click gave it.
void TfrmSettings::cbCurEnabledToggled() {
  if (frmMain)
    RunOverlayAction(*frmMain->actMouse, FSettings.CurHighlightEnabled, cbCurEnabled);
}

void TfrmSettings::cbKeyEnabledToggled() {
  if (frmMain)
    RunOverlayAction(*frmMain->actKeystroke, FSettings.KeyHighlightEnabled, cbKeyEnabled);
}

// The setting is taken by const reference, so the switch reads its value after Execute has changed
// it. If Execute throws, the switch still shows the setting before the exception is passed on.
void TfrmSettings::RunOverlayAction(TAction& action, const bool& enabled, TZelToggleSwitch* sw) {
  // The action flips the setting and switches the overlay; the switch then shows what happened.
  try {
    action.Execute();
  } catch (...) {
    sw->SetIsOn(enabled);
    throw;
  }
  sw->SetIsOn(enabled);
}

// Keeps the switch in step when the overlay is switched from outside this page.
void TfrmSettings::CurHighlightChanged(bool on) { cbCurEnabled->SetIsOn(on); }

void TfrmSettings::KeyHighlightChanged(bool on) { cbKeyEnabled->SetIsOn(on); }

void TfrmSettings::btnCurHotKeyClicked() {
  if (frmMain)
    EditHotKey(frmMain->CurHotKey(), FSettings.CurShortcut, btnCurHotKey, cbCurEnabled);
}

void TfrmSettings::btnKeyHotKeyClicked() {
  if (frmMain)
    EditHotKey(frmMain->KeyHotKey(), FSettings.KeyShortcut, btnKeyHotKey, cbKeyEnabled);
}

// Records the hotkey's text, runs the edit dialog with the other card's shortcut passed along, and
// then compares the texts. The button's caption and position are refreshed in either case.
void TfrmSettings::EditHotKey(TZelHotKey& hotKey, std::wstring& storedText, TZelAppBarButton* button,
                              TZelToggleSwitch* sw) {
  const std::wstring before = hotKey.GetHotKeyText();
  RunDialog([&] { hotKey.GetHotKey(this, frmMain->ShortcutOfTheOtherSwitch(hotKey)); });
  const std::wstring after = hotKey.GetHotKeyText();
  // A cancelled dialog leaves the stored text as the user wrote it, not as the hotkey renders it.
  if (after != before)
    storedText = after;
  button->SetCaption(after);
  AlignWithSwitch(button, sw);
}

// Order matters here: the captions are set before the alignment because the buttons' auto-sized
// widths change with them. The startup switch reads the registry rather than a setting.
void TfrmSettings::LoadGeneralSettings() {
  ShowBoundSettings(pnlGeneral);
  cbCurEnabled->SetIsOn(FSettings.CurHighlightEnabled);
  cbKeyEnabled->SetIsOn(FSettings.KeyHighlightEnabled);
  // The hotkeys' own texts; without the main form (the window drawn alone) the stored ones.
  btnCurHotKey->SetCaption(frmMain ? frmMain->CurHotKey().GetHotKeyText() : FSettings.CurShortcut);
  btnKeyHotKey->SetCaption(frmMain ? frmMain->KeyHotKey().GetHotKeyText() : FSettings.KeyShortcut);
  AlignWithSwitch(btnCurHotKey, cbCurEnabled);
  AlignWithSwitch(btnKeyHotKey, cbKeyEnabled);
  cbStartup->SetIsOn(IsStartupOurs());
  ApplyTheme();
}

// The theme is stored as an integer and cast to the toolkit's theme enum.
void TfrmSettings::ApplyTheme() { ZelFormStyleSolid1->SetTheme(static_cast<TZelTheme>(FSettings.Theme)); }
