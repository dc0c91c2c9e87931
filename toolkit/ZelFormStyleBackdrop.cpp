#include "toolkit/ZelFormStyleBackdrop.h"

#include <windowsx.h>

#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/Rounding.h"
#include "platform/win/SystemCalls.h"
#include "toolkit/DesktopWindowManager.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelControl.h"
#include "toolkit/ZelGraphicControl.h"
#include "toolkit/ZelTitlebar.h"
#include "toolkit/ZelHint.h"
#include "toolkit/ZelScrollBox.h"
#include "toolkit/ZelSplitter.h"

namespace {

constexpr DWORD FirstWindows11Build = 22000;
constexpr DWORD SystemBackdropBuild = 22523;
constexpr uint32_t AccentDisabled = 0;
constexpr uint32_t AccentAcrylicBlurBehind = 4;
constexpr uint32_t AccentFlags = 0x1E0;
constexpr uint32_t AccentPolicyAttribute = 19;

bool IsWindows11Material(TZelBackdropType type) {
  return type == TZelBackdropType::Mica || type == TZelBackdropType::Acrylic || type == TZelBackdropType::Tabbed;
}

// Whether a setting change can alter the look. Windows' light or dark look and its accent colour come
// with "ImmersiveColorSet", high contrast swaps the colour set, and the wallpaper tints the backdrop;
// Windows broadcasts many changes besides (the work area, "intl", "Environment", "Policy", ...), and
// each application of the look reads the registry and may read the wallpaper.
bool ChangesTheLook(WPARAM wParam, LPARAM lParam) {
  if (wParam == SPI_SETHIGHCONTRAST || wParam == SPI_SETDESKWALLPAPER)
    return true;
  const auto* area = reinterpret_cast<const wchar_t*>(lParam);
  return area && CompareStringOrdinal(area, -1, L"ImmersiveColorSet", -1, TRUE) == CSTR_EQUAL;
}

// The material that this Windows build can show for the one asked for.
TZelBackdropType MaterialForBuild(TZelBackdropType type, DWORD build) {
  if (build < FirstWindows11Build && IsWindows11Material(type))
    return TZelBackdropType::Solid;
  if (build < SystemBackdropBuild && (type == TZelBackdropType::Acrylic || type == TZelBackdropType::Tabbed))
    return TZelBackdropType::Mica;
  return type;
}

TForm* FormOf(TComponent* owner) {
  if (auto* control = dynamic_cast<TControl*>(owner))
    return control->GetParentForm();
  return nullptr;
}

}  // namespace

int SystemMetricForDpi(int Index, int Dpi) {
  // Looked up by name: a direct import would keep the program from starting on Windows before 10.
  using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
  static const auto getForDpi = reinterpret_cast<TGetSystemMetricsForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  const TWindowsVersion version = SystemCalls().WindowsVersion();
  if (getForDpi && version.Major >= 10 && version.Build >= 14393)
    return getForDpi(Index, static_cast<UINT>(Dpi));
  return static_cast<int>(Round(GetSystemMetrics(Index) * Dpi / 96.0));
}

namespace {

// Windows computes the frame again (with or without the caption) without the window moving or sizing.
void RecalculateFrame(TForm* form) {
  if (form && form->HandleAllocated())
    SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TZelFormStyleBackdrop::TZelFormStyleBackdrop(TComponent* AOwner) : TComponent(AOwner) {
  FParentForm = FormOf(AOwner);
  if (FParentForm)
    FOldBorderStyle = FParentForm->BorderStyle();
  SetUseWindowsTitlebar(false);
  FSystemAccentColor = true;
  FDrawOnGlass = WindowsBuildNumber() >= FirstWindows11Build;
  InitForm();
  FBackdropType = FDrawOnGlass ? TZelBackdropType::Mica : TZelBackdropType::Solid;
  FThemeManager = std::make_unique<TWindowsThemeManager>();
  FTheme = thLight;
  FActive = true;
  UpdateTheme();
  if (!FParentForm)
    return;
  // Hints from now on show in the painter's colours.
  Application.SetHintWindowClass(&MakeHintWindow<TZelHint>);
  FFormHook = FParentForm->HookMessages([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    bool handled = false;
    result = FormWndProc(message, wParam, lParam, handled);
    return handled;
  });
  FParentForm->DoubleBuffered = true;
  RecalculateFrame(FParentForm);  // now without the caption
  SetWindowCornerPreference(FParentForm->Handle(), 2);
}

// The hook handle takes the hook off the form (when the form is still there).
TZelFormStyleBackdrop::~TZelFormStyleBackdrop() = default;

void TZelFormStyleBackdrop::SetTheme(TZelTheme Value) {
  FTheme = Value;
  UpdateTheme();
}

void TZelFormStyleBackdrop::SetBackdropType(TZelBackdropType Value) {
  FBackdropType = Value;
  UpdateTheme();
}

void TZelFormStyleBackdrop::SetSystemAccentColor(bool Value) {
  FSystemAccentColor = Value;
  if (Painter)
    Painter->SetSystemAccentColor(Value);
}

void TZelFormStyleBackdrop::SetCustomAccentColor(uint32_t Value) {
  FCustomAccentColor = Value;
  if (Painter)
    Painter->SetCustomAccentColor(Value);
}

void TZelFormStyleBackdrop::SetAcrylicLightColor(TColor Value) {
  FAcrylicLightColor = Value;
  if (FBackdropType == TZelBackdropType::OldAcrylic)
    ApplyAcrylicPolicy();
}

void TZelFormStyleBackdrop::SetAcrylicDarkColor(TColor Value) {
  FAcrylicDarkColor = Value;
  if (FBackdropType == TZelBackdropType::OldAcrylic)
    ApplyAcrylicPolicy();
}

void TZelFormStyleBackdrop::SetAcrylicOpacity(int Value) {
  FAcrylicOpacity = Value;
  if (FBackdropType == TZelBackdropType::OldAcrylic)
    ApplyAcrylicPolicy();
}

void TZelFormStyleBackdrop::SetUseWindowsTitlebar(bool Value) {
  FUseWindowsTitlebar = Value;
  RecalculateFrame(FParentForm);
}

void TZelFormStyleBackdrop::UpdateTheme() { ApplyTheme(true); }

void TZelFormStyleBackdrop::ApplyTheme(bool DecidePainterMode) {
  FDark = IsDarkTheme(FTheme, *FThemeManager);
  // Both recompute the painter's colours, and so read the accent colour anew.
  if (Painter) {
    if (DecidePainterMode)
      Painter->SetDarkMode(FDark);
    else
      Painter->UpdateColors();
  }
  if (FParentForm)
    ApplyBackdrop();
  if (OnThemeChanged)
    OnThemeChanged(this);
  DrawControls();
}

TZelTitlebar* TZelFormStyleBackdrop::Titlebar() const { return FTitlebarAlive.expired() ? nullptr : FTitlebar; }

void TZelFormStyleBackdrop::SetTitlebar(TZelTitlebar* Value) {
  FTitlebar = Value;
  FTitlebarAlive = Value ? Value->AliveToken() : std::weak_ptr<const bool>();
}

void TZelFormStyleBackdrop::UpdateActive() {
  if (TZelTitlebar* titlebar = Titlebar())
    titlebar->SetActive(FActive);
}

void TZelFormStyleBackdrop::ApplyBackdrop() {
  ResetAccentPolicy();
  const DWORD build = WindowsBuildNumber();
  const TZelBackdropType material = MaterialForBuild(FBackdropType, build);
  FDrawOnGlass = material != TZelBackdropType::Solid && material != TZelBackdropType::Tinted;
  TGlassFrame glass = FParentForm->GlassFrame();
  glass.Enabled = FDrawOnGlass;
  if (glass.Left == 0 && glass.Top == 0 && glass.Right == 0 && glass.Bottom == 0)
    glass.SheetOfGlass = true;
  FParentForm->SetGlassFrame(glass);
  FParentForm->SetBorderStyle(material == TZelBackdropType::OldAcrylic ? bsNone : FOldBorderStyle);
  const HWND window = FParentForm->Handle();
  const TColor darkBackground = Painter ? Painter->FBGDarkCol : 0x202020;
  const TColor lightBackground = Painter ? Painter->FBGLightCol : 0xF3F3F3;
  switch (material) {
    case TZelBackdropType::Solid:
      FParentForm->SetColor(FDark ? darkBackground : lightBackground);
      break;
    case TZelBackdropType::Tinted:
      // The fallbacks are swapped on purpose: the base of the tint is light in dark mode and dark in
      // light mode, as the re-lit wallpaper colour is.
      FParentForm->SetColor(GetBackdropTintColor(FDark, true, TColorToARGB(darkBackground), TColorToARGB(lightBackground)));
      break;
    case TZelBackdropType::Mica:
      if (build < SystemBackdropBuild)
        SetMicaEffect(window, 1);
      else
        SetSystemBackdropType(window, 2);
      SetImmersiveDarkMode(window, FDark ? 1 : 0);
      break;
    case TZelBackdropType::OldAcrylic:
      ApplyAcrylicPolicy();
      break;
    case TZelBackdropType::Acrylic:
      SetSystemBackdropType(window, 3);
      SetImmersiveDarkMode(window, FDark ? 1 : 0);
      break;
    case TZelBackdropType::Tabbed:
      SetSystemBackdropType(window, 4);
      SetImmersiveDarkMode(window, FDark ? 1 : 0);
      break;
  }
  // On glass the caption buttons show no face of their own, except over the old acrylic.
  if (TZelTitlebar* titlebar = Titlebar())
    titlebar->SetShowButtonCaption(!(FDrawOnGlass && FBackdropType != TZelBackdropType::OldAcrylic));
  InitForm();
}

void TZelFormStyleBackdrop::ResetAccentPolicy() { SetAccentPolicy(AccentDisabled); }

void TZelFormStyleBackdrop::ApplyAcrylicPolicy() { SetAccentPolicy(AccentAcrylicBlurBehind); }

void TZelFormStyleBackdrop::SetAccentPolicy(uint32_t AccentState) {
  if (!FParentForm)
    return;
  TAccentPolicy policy;
  policy.AccentState = AccentState;
  policy.AccentFlags = AccentFlags;
  policy.GradientColor = (static_cast<uint32_t>(FAcrylicOpacity & 0xFF) << 24) |
                         ((FDark ? FAcrylicDarkColor : FAcrylicLightColor) & 0xFFFFFF);
  TWindowCompositionAttributeData data;
  data.Attribute = AccentPolicyAttribute;
  data.Data = &policy;
  data.SizeOfData = sizeof(policy);
  // The material shows through a black background; Solid and Tinted set their colour again.
  FParentForm->SetColor(clBlack);
  SystemCalls().SetWindowCompositionAttribute(FParentForm->Handle(), data);
}

void TZelFormStyleBackdrop::ExtendFrame() {
  if (FParentForm)
    SystemCalls().DwmExtendFrameIntoClientArea(FParentForm->Handle(), MARGINS{0, 0, 0, 0});
}

namespace {

// The DPI of the monitor nearest to the centre of the form.
int DpiAtCentre(const TForm& form) {
  const RECT bounds = form.BoundsRect();
  const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  return Screen.MonitorFromPoint(centre).PixelsPerInch;
}

int ResizeFrameThicknessOf(const TForm& form) {
  const int dpi = DpiAtCentre(form);
  switch (form.BorderStyle()) {
    case bsSingle:
    case bsToolWindow:
      return SystemMetricForDpi(SM_CYDLGFRAME, dpi);
    case bsSizeable:
    case bsSizeToolWin:
      return SystemMetricForDpi(SM_CYFRAME, dpi) + SystemMetricForDpi(SM_CXPADDEDBORDER, dpi);
    case bsNone:
    default:
      return 0;
  }
}

}  // namespace

int TopResizeBand(const TForm& Form) {
  if (Form.WindowState() != wsNormal || (Form.BorderStyle() != bsSizeable && Form.BorderStyle() != bsSizeToolWin))
    return 0;
  return ResizeFrameThicknessOf(Form);
}

int TZelFormStyleBackdrop::ResizeFrameThickness() const { return ResizeFrameThicknessOf(*FParentForm); }

int TZelFormStyleBackdrop::FormDpi() const { return DpiAtCentre(*FParentForm); }

void TZelFormStyleBackdrop::InitForm() {
  if (!FParentForm)
    return;
  InitControl(FParentForm, FParentForm->Monitor().PixelsPerInch);
  FParentForm->Invalidate();
}

void TZelFormStyleBackdrop::InitControl(TControl* Control, int Dpi) {
  if (auto* control = dynamic_cast<TZelControl*>(Control)) {
    control->SetDpi(Dpi);
    control->SetDrawOnGlass(FDrawOnGlass);
  } else if (auto* splitter = dynamic_cast<TZelSplitter*>(Control)) {
    splitter->SetDpi(Dpi);
    splitter->SetDrawOnGlass(FDrawOnGlass);
  } else if (auto* scrollArea = dynamic_cast<ZelScrollBox::TScrollBox*>(Control)) {
    scrollArea->SetDrawOnGlass(FDrawOnGlass);
  } else if (auto* graphic = dynamic_cast<TZelGraphicControl*>(Control)) {
    graphic->SetDpi(Dpi);
  }
  if (auto* parent = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < parent->ControlCount(); ++i) InitControl(parent->Controls(i), Dpi);
}

void TZelFormStyleBackdrop::DrawControls() {
  if (!FParentForm)
    return;
  for (int i = 0; i < FParentForm->ControlCount(); ++i)
    if (auto* control = dynamic_cast<TZelControl*>(FParentForm->Controls(i)))
      control->Invalidate();
}

// The caption goes: the client area starts at the window's top edge; the side and bottom frames stay.
void TZelFormStyleBackdrop::RemoveCaption(LPARAM lParam) {
  if (FUseWindowsTitlebar || FParentForm->BorderStyle() == bsNone)
    return;
  int caption = SystemMetricForDpi(SM_CYCAPTION, FormDpi());
  if (FParentForm->WindowState() == wsNormal) {
    caption += ResizeFrameThickness();
    FParentForm->SetPadding({FParentForm->Padding().Left, 1, FParentForm->Padding().Right, FParentForm->Padding().Bottom});
  } else {
    FParentForm->SetPadding({FParentForm->Padding().Left, 0, FParentForm->Padding().Right, FParentForm->Padding().Bottom});
  }
  reinterpret_cast<RECT*>(lParam)->top -= caption;
}

// Without a caption the top frame is gone; its resize band is answered here.
bool TZelFormStyleBackdrop::AnswerTopResizeBand(LPARAM lParam, LRESULT& Result) const {
  const int frame = TopResizeBand(*FParentForm);
  if (frame == 0)
    return false;
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const RECT bounds = FParentForm->BoundsRect();
  if (y - bounds.top > frame)
    return false;
  if (x - bounds.left <= 2 * frame)
    Result = HTTOPLEFT;
  else if (bounds.right - x <= 2 * frame)
    Result = HTTOPRIGHT;
  else
    Result = HTTOP;
  return true;
}

LRESULT TZelFormStyleBackdrop::FormWndProc(UINT Message, WPARAM wParam, LPARAM lParam, bool& Handled) {
  Handled = false;
  LRESULT result = 0;
  switch (Message) {
    case WM_MOVE:
    case WM_SIZE:
      if (FBackdropType == TZelBackdropType::OldAcrylic)
        ExtendFrame();
      break;
    case WM_SETTINGCHANGE:
      // The whole look is applied again. Only the automatic theme takes the painter's mode from Windows;
      // a fixed one leaves the mode as the window that decided last set it (a dialog open over this form
      // keeps its own colours).
      if (ChangesTheLook(wParam, lParam))
        ApplyTheme(FTheme == thAuto);
      break;
    case WM_ACTIVATEAPP:
      FActive = wParam != 0;
      UpdateActive();
      break;
    case WM_NCCALCSIZE:
      RemoveCaption(lParam);
      break;
    case WM_NCHITTEST:
      Handled = AnswerTopResizeBand(lParam, result);
      break;
    case WM_DPICHANGED:
      // The monitor list may not know the new DPI yet: the message carries it.
      InitControl(FParentForm, HIWORD(wParam));
      FParentForm->Invalidate();
      break;
    default:
      break;
  }
  return result;
}
