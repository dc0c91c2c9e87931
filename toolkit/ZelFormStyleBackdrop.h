#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/forms/Component.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Graphics.h"
#include "toolkit/WindowsThemeManager.h"
#include "toolkit/ZelTypes.h"

class TZelTitlebar;

// GetSystemMetricsForDpi where Windows has it (10, build 14393 on), else the metric scaled from 96 DPI.
int SystemMetricForDpi(int Index, int Dpi);
// The height of the band along a form's top edge that resizes it once the caption is gone (0 for a form
// that cannot be resized there: not sizeable, or not in the normal state).
int TopResizeBand(const TForm& Form);

// Gives its owner form the Windows 11 look: removes the system caption (a title bar of the form's own
// stands in for it) while keeping the top resize band, follows the light or dark setting, applies a
// backdrop material with fallbacks by Windows build, hands the monitor's DPI and the glass mode to every
// toolkit control of the form, and sets the painter's dark mode. It looks at the form's messages before
// the form does, for as long as it lives.
class TZelFormStyleBackdrop : public TComponent {
public:
  explicit TZelFormStyleBackdrop(TComponent* AOwner);

  TZelTheme Theme() const { return FTheme; }
  virtual void SetTheme(TZelTheme Value);
  TZelBackdropType BackdropType() const { return FBackdropType; }
  void SetBackdropType(TZelBackdropType Value);
  bool SystemAccentColor() const { return FSystemAccentColor; }
  void SetSystemAccentColor(bool Value);
  uint32_t CustomAccentColor() const { return FCustomAccentColor; }
  void SetCustomAccentColor(uint32_t Value);
  TColor AcrylicLightColor() const { return FAcrylicLightColor; }
  void SetAcrylicLightColor(TColor Value);
  TColor AcrylicDarkColor() const { return FAcrylicDarkColor; }
  void SetAcrylicDarkColor(TColor Value);
  int AcrylicOpacity() const { return FAcrylicOpacity; }
  void SetAcrylicOpacity(int Value);
  // Keeps the system caption instead of the form's own title bar.
  bool UseWindowsTitlebar() const { return FUseWindowsTitlebar; }
  void SetUseWindowsTitlebar(bool Value);
  // The theme in force after the last decision.
  bool IsDark() const { return FDark; }
  bool DrawOnGlass() const { return FDrawOnGlass; }
  // The form's own caption bar, which shows whether the program is active.
  TZelTitlebar* Titlebar() const;
  void SetTitlebar(TZelTitlebar* Value);
  TNotifyEvent OnThemeChanged;

  // Decides dark or light and applies the whole look again.
  virtual void UpdateTheme();
  // DPI and glass mode for Control and every control under it.
  void InitControl(TControl* Control, int Dpi);
  // Redraws the form's toolkit controls.
  void DrawControls();

protected:
  ~TZelFormStyleBackdrop() override;
  virtual void UpdateActive();
  // Sees each message of the form before the form; Handled keeps it from the form.
  virtual LRESULT FormWndProc(UINT Message, WPARAM wParam, LPARAM lParam, bool& Handled);

private:
  // UpdateTheme; without DecidePainterMode the painter keeps its mode and only reads its colours again.
  void ApplyTheme(bool DecidePainterMode);
  void ApplyBackdrop();
  void InitForm();
  int FormDpi() const;
  int ResizeFrameThickness() const;
  void ResetAccentPolicy();
  void ApplyAcrylicPolicy();
  void SetAccentPolicy(uint32_t AccentState);
  void ExtendFrame();
  void RemoveCaption(LPARAM lParam);
  bool AnswerTopResizeBand(LPARAM lParam, LRESULT& Result) const;

  TZelTheme FTheme = thLight;
  TZelBackdropType FBackdropType = TZelBackdropType::Solid;
  bool FSystemAccentColor = true;
  uint32_t FCustomAccentColor = 0;
  bool FUseWindowsTitlebar = false;
  TColor FAcrylicDarkColor = 0x242424;
  bool FDark = false;
  bool FActive = true;
  bool FDrawOnGlass = false;
  std::unique_ptr<TWindowsThemeManager> FThemeManager;
  TColor FAcrylicLightColor = 0xF3F3F3;
  int FAcrylicOpacity = 200;
  TFormBorderStyle FOldBorderStyle = bsSizeable;
  TForm* FParentForm = nullptr;  // not owned
  TZelTitlebar* FTitlebar = nullptr;  // not owned; it may go before the backdrop
  std::weak_ptr<const bool> FTitlebarAlive;
  TMessageHookHandle FFormHook;
};
