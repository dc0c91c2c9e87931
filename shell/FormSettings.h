#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/KeyBarLayout.h"
#include "platform/forms/Form.h"
#include "shell/OptionBinding.h"

class TAction;
class TCurTheme;
class TFormSetting;
class TKeyTheme;
class TSettings;
struct TWorkBudget;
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
class TZelAppBarColorButton;
class TZelGridView;
class TZelImage;
class TZelNumberBox;
class TZelSlider;
class TPaintBox;
class TSvgImage;
class TTimer;
class TZelColorPickerDialog;
class TPreviewBackgroundMaker;
struct TPreviewBackground;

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
  // The Cursor Highlight page.
  TZelPanel* ZelPanel4 = nullptr;  // preview strip
  TSvgImage* SVG2Image1 = nullptr;
  TZelImage* imgMouseBG = nullptr;  // the desktop picture, moved into the strip of the page shown
  TPaintBox* PaintBox1 = nullptr;
  TSvgImage* imgCursor = nullptr;
  TZelExpander* ZelExpander5 = nullptr;
  TZelGridView* grdMouseThemes = nullptr;
  TZelCheckBox* cbShowBorder = nullptr;
  TZelCheckBox* cbShowBg = nullptr;
  TZelCheckBox* cbShowGlow = nullptr;
  TZelBorder* ZelBorder1 = nullptr;
  TZelSlider* barMouseSize = nullptr;
  TZelBorder* ZelBorder25 = nullptr;
  TZelSlider* barMouseOpacity = nullptr;
  TZelBorder* ZelBorder23 = nullptr;
  TZelComboBox* cmbBorderWidth = nullptr;
  TZelExpander* ZelExpander6 = nullptr;
  TZelAppBarColorButton* btnCurColor = nullptr;
  TZelCheckBox* cbLeftClickColor = nullptr;
  TZelAppBarColorButton* btnCurLeftColor = nullptr;
  TZelCheckBox* cbRightClickColor = nullptr;
  TZelAppBarColorButton* btnCurRightColor = nullptr;
  TZelExpander* ZelExpander7 = nullptr;
  TZelComboBox* cmbClickMode = nullptr;
  TZelCheckBox* cbOnlyClick = nullptr;
  // The Keystroke Highlight page.
  TZelPanel* ZelPanel3 = nullptr;  // preview strip
  TSvgImage* SVG2Image2 = nullptr;
  TPaintBox* pbKey = nullptr;
  TZelExpander* expTheme = nullptr;
  TZelGridView* grdKeyThemes = nullptr;
  TZelBorder* brdKeySize = nullptr;
  TZelComboBox* cmbKeySize = nullptr;
  TZelBorder* brdKeyOpacity = nullptr;
  TZelSlider* barKeyAlpha = nullptr;
  TZelBorder* brdKeyAnimation = nullptr;
  TZelComboBox* cmbKeyAnimation = nullptr;
  TZelExpander* expKeyColor = nullptr;
  TZelGridView* grdKeyColorTheme = nullptr;
  TZelAppBarColorButton* btnKeyBGColor = nullptr;
  TZelAppBarColorButton* btnKeyColor = nullptr;
  TZelAppBarColorButton* btnModKeyColor = nullptr;
  TZelExpander* expOptions = nullptr;
  TZelCheckBox* cbShowSymbol = nullptr;
  TZelCheckBox* cbKeyGroup = nullptr;
  TZelCheckBox* cbKeyOnlyShortcut = nullptr;
  TZelCheckBox* cbKeyMouseClicks = nullptr;
  // The Keystroke Position page.
  TZelPanel* ZelPanel2 = nullptr;  // preview strip
  TSvgImage* SVG2Image3 = nullptr;
  TPaintBox* pbPos = nullptr;
  TZelComboBox* cmbMonitor = nullptr;
  TZelExpander* ZelExpander1 = nullptr;
  TZelComboBox* cmbKeyStyle = nullptr;
  TZelSlider* barVertPos = nullptr;
  TZelSlider* barHorizPos = nullptr;
  TZelBorder* ZelBorder22 = nullptr;
  TZelNumberBox* edtTimeout = nullptr;
  // Restarted by every desktop change; the preview background is read once, when it runs out.
  std::unique_ptr<TTimer> tmrBGUpdate;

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
  void btnCurHotKeyClicked();
  void btnKeyHotKeyClicked();
  // The main form switched an overlay (from here, the tray menu or a shortcut): the switch follows.
  void CurHighlightChanged(bool on);
  void KeyHighlightChanged(bool on);
  // The data of the Run value that starts this program with Windows: its full path in quotes.
  static std::wstring GetStartupCommand();
  // The Run value starts this very program (another copy's path does not count).
  static bool IsStartupOurs();
  void ZelListView1Clicked();
  void ZelFormStyleSolid1ThemeChanged();

  // What Done in the picker of a colour button does: the colour goes to the button's setting and the
  // button, and what shows the setting is refreshed.
  void ColorSelected(TZelAppBarColorButton* Button, TZelColorPickerDialog* Sender);

  // The Cursor Highlight page.
  void grdMouseThemesClicked();

private:
  void BuildMouseThemeCard(int top);
  void BuildMouseColorCard(int top);
  void BuildClickCard(int top);
  // The theme grid as wide as the card and as tall as its thumbnails at its DPI, the rows below it
  // following, and the open card as tall as its body; without force only when the card's width changed.
  void FitMouseThemeCard(bool force);
  void SelectMouseThemeItem();
  // The preview and, when it runs, the halo drawn anew from the settings.
  void RenderCursorLook();

public:
  // The Keystroke Highlight page.
  void grdKeyThemesClicked();
  void grdKeyColorThemeClicked();
  void UpdateKeyColorButtons();
  // The caps the key preview draws.
  const TKeyList& PreviewKeys() const { return FPreviewKeys; }

private:
  // The Keystroke Highlight page's cards, each answering the height it takes.
  int BuildKeyThemeCard(int top);
  int BuildKeyLookCards(int top);
  int BuildKeyColorCard(int top);
  void BuildKeyOptionsCard(int top);
  TZelAppBarColorButton* MakeKeyColorRow(int top, const wchar_t* caption, uint32_t TSettings::*option);
  TZelGridView* MakeKeyThumbnailGrid(int cell);
  // Selects the thumbnail of the stored keystroke theme, when one matches.
  void SelectKeyThemeItem();
  // Symbols and grouped shortcuts exclude each other: a checked box clears the other one and its setting.
  void KeepKeyOptionsApart(TZelCheckBox* checked, TZelCheckBox* other, bool& otherSetting);

public:
  // The Keystroke Position page.
  void edtTimeoutChange();
  // Lists the monitors as they are now and keeps KeyMonitor on one of them.
  void RefreshMonitors();

  // The previews and their background. The refreshes do nothing until the controls show the settings.
  void RefreshCursorPreview();
  void RefreshKeyPreview();
  void RefreshPositionPreview();
  void RebuildPreviewKeys();
  void CenterCursorPreview();
  void PaintBox1Paint();
  void pbKeyPaint();
  void pbPosPaint();
  void UpdatePreviewBackground();
  void tmrBGUpdateTimer();
  // True when the desktop has no wallpaper; Color then gets the desktop colour (grey when it is unreadable).
  static bool GetSolidDesktopColor(uint32_t& Color);
  // Puts a background into the previews' picture, its corners rounded to fit the bezel; a picture that does
  // not load gives grey.
  void ShowPreviewBackground(const TPreviewBackground& Background);
  // How often the preview background was read, for tests.
  int BackgroundUpdateCount() const { return FBackgroundUpdates; }
  // The wallpaper's background is being made and not shown yet.
  bool PreviewBackgroundPending() const;
  bool Initializing() const { return FInitalizing; }
  // Closed and about to be freed: an open request builds a new window.
  bool Closing() const { return FClosing; }

protected:
  void Loaded() override;
  void CreateParams(TCreateParams& Params) override;
  LRESULT WndProc(UINT Message, WPARAM wParam, LPARAM lParam) override;
  void BeforeDestruction() override;

private:
  // Card sizes at 96 DPI; an expander's height is its height when open.
  static constexpr int CardHeight = 73;
  static constexpr int ExpanderHeaderHeight = 70;
  static constexpr int ExpanderHeight = 134;
  // The preview strips: the bezel and, inside it, the preview and the desktop picture.
  static constexpr int PreviewStripHeight = 233;
  static constexpr RECT PreviewBezel{0, 7, 335, 7 + 209};
  static constexpr RECT PreviewScreen{8, 15, 8 + 319, 15 + 193};

  int s(int n) const { return MulDiv(n, PixelsPerInch(), 96); }
  TZelPanel* MakePage(const wchar_t* name);
  // A card of a page: glyph, title and second line at the left, the control (made by the caller) at the
  // right edge.
  TZelBorder* MakeCard(TZelPanel* page, int top, wchar_t glyph, const wchar_t* title, const wchar_t* subtitle);
  // An expander card: its header as a card's, its body below; collapsed in FormCreate.
  TZelExpander* MakeExpanderCard(TZelPanel* page, int top, wchar_t glyph, const wchar_t* title, const wchar_t* subtitle,
                                 int height = ExpanderHeight);
  void DecorateCard(TZelBorder* card, TZelPanel* page, int top, wchar_t glyph, const wchar_t* title,
                    const wchar_t* subtitle);
  void PlaceCardControl(TZelBorder* card, TControl* control);
  // The room right of an expander's controls: its expand button and the gaps around it.
  static int ExpanderControlRight(TZelExpander* card);
  // The overlay switch of an expander card and, in its body, the "Shortcut" box and the shortcut button.
  void MakeHighlightBody(TZelExpander* card, TZelToggleSwitch*& enabled, TZelCheckBox*& useShortcut,
                         TZelAppBarButton*& hotKeyButton);
  // The shortcut dialog for the hotkey; the stored text changes only when the shortcut did.
  void EditHotKey(TZelHotKey& hotKey, std::wstring& storedText, TZelAppBarButton* button, TZelToggleSwitch* sw);
  // Runs the main form's action for an overlay; the switch then shows the setting as the action left it.
  static void RunOverlayAction(TAction& action, const bool& enabled, TZelToggleSwitch* sw);
  static void AlignWithSwitch(TZelAppBarButton* button, TZelToggleSwitch* sw);
  // The window takes the stored theme.
  void ApplyTheme();
  // The rows of an expander's body, from the top of the body: a check box at the text column, a caption with
  // a control at the right edge, a separator line across.
  TZelCheckBox* MakeBodyCheckBox(TZelExpander* card, int top, const wchar_t* caption, bool TSettings::*option,
                                 TRefresh refresh);
  TZelTextBlock* MakeBodyRow(TZelExpander* card, int top, const wchar_t* caption, TControl* control);
  void MakeBodySeparator(TZelExpander* card, int top);
  // A control at the right edge of an expander's body, `top` measured from the body's top.
  void PlaceBodyControl(TZelExpander* card, int top, TControl* control);
  // The option controls, bound to their settings (OptionBinding.h) and not yet placed: a combo box of the
  // option's choices with none picked, a slider over its range, a colour button; a check box made
  // elsewhere is bound here.
  TZelComboBox* MakeCombo(int32_t TSettings::*option, TRefresh refresh = {});
  TZelSlider* MakeSlider(int32_t TSettings::*option, TRefresh refresh);
  TZelAppBarColorButton* MakeColorButton(uint32_t TSettings::*option, TRefresh refresh);
  void BindCheckBox(TZelCheckBox* box, bool TSettings::*option, TRefresh refresh = {});
  // A refresh that runs a method of the window.
  TRefresh Run(void (TfrmSettings::*refresh)());
  // Shows its setting in every bound control that is `within` or inside it (a page, a card).
  void ShowBoundSettings(TControl* within);
  // The strip a preview page opens with: the black bezel and, inside it, the paint box of the preview.
  TZelPanel* MakePreviewStrip(TZelPanel* page, const wchar_t* name, TSvgImage*& bezel, TPaintBox*& paintBox);
  // The grid's thumbnails folder\1.png, folder\2.png, ... up to the first number missing; blank once
  // the window's thumbnails have spent their work (ThumbnailsWork) or, as a backstop, ThumbnailsTimeLimit.
  void AddNumberedThumbnails(TZelGridView* grid, const std::wstring& folder, bool squareCorners);
  void BuildGeneralPage();
  // Each page's part of LoadSettingsToControls, run in this order.
  void LoadGeneralSettings();
  void LoadKeystrokeSettings();
  void LoadMouseSettings();
  void LoadPositionSettings();
  void BuildMousePage();
  void BuildKeystrokePage();
  void BuildPositionPage();
  void BuildPositionStyleCard();
  void BuildPositionTimeoutCard();
  // Puts the one desktop picture under the preview of the page shown.
  void MovePreviewBackground(TZelPanel* page);
  // Runs a modal dialog of the window (colour picker, shortcut capture). A close of the window that arrives
  // while it is open cancels the dialog, and the window closes once the dialog's loop has returned.
  void RunDialog(const std::function<void()>& show);
  void CloseAfterDialog();
  // The colour picker opened on a colour; only Done hands the chosen colour to picked.
  void PickColor(uint32_t color, const std::function<void(uint32_t)>& picked);
  void AddPageItems();
  void UseWindowsCaption();
  void WMDpiChanged(WPARAM wParam, const RECT& suggested);
  void WMSettingChange();
  // Rounds the preview background's corners at the window's DPI, as the bezel around it is.
  void RoundPreviewBackground();

  TSettings& FSettings;  // not owned
  TCurTheme& FCurTheme;  // not owned
  TKeyTheme& FKeyTheme;  // not owned
  std::unique_ptr<TFormSetting> FFormSizeSetting;
  TfrmAbout* FAbout = nullptr;  // owned by the window
  bool FShown = false;
  bool FFormActivated = false;
  bool FClosing = false;
  bool FInitalizing = true;  // until the controls show the settings
  int FOpenDialogs = 0;      // modal dialogs of the window whose loop runs now
  bool FCloseAfterDialog = false;
  TKeyList FPreviewKeys;  // the caps of the key preview
  std::vector<std::unique_ptr<TOptionBinding>> FBindings;
  int FBackgroundUpdates = 0;
  std::unique_ptr<TPreviewBackgroundMaker> FBackgroundMaker;  // while a wallpaper is shown or being made
  std::wstring FPreviewBackgroundOptions;  // the preview background's options, its corners aside
  ULONGLONG FThumbnailsTime = 0;           // processor time the thumbnails took so far, in ms
  std::shared_ptr<TWorkBudget> FThumbnailsWork;  // the work the window's thumbnails have left
};

// The open settings window; null while there is none.
extern TfrmSettings* frmSettings;
