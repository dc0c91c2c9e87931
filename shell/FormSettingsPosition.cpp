// The settings window's Keystroke Position page: where the keystroke overlay stands, in which style, and
// how long it stays; the preview draws the overlay in miniature on the chosen monitor's desktop.
#include <string>

#include "core/FormScreencast.h"
#include "core/Settings.h"
#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Screen.h"
#include "shell/FormSettings.h"
#include "shell/PositionPreviewLayout.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelGeometry.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// The style card's body: two slider rows with a line between them.
constexpr int StyleBodyHeight = 112;

Gdiplus::RectF ShapeRect(const TPreviewShape& shape) {
  return ToRectF(shape.Left, shape.Top, shape.Width, shape.Height);
}

void FillShape(Gdiplus::Graphics& graphics, uint32_t color, std::unique_ptr<Gdiplus::GraphicsPath> path) {
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  graphics.FillPath(&brush, path.get());
}

}  // namespace

void TfrmSettings::BuildPositionPage() {
  ZelPanel2 = MakePreviewStrip(pnlPosition, L"ZelPanel2", SVG2Image3, pbPos);
  pbPos->OnPaint = [this](TComponent*) { pbPosPaint(); };
  // The overlay takes the monitor when it next places itself: nothing to redraw.
  cmbMonitor = MakeCombo(&TSettings::KeyMonitor);
  cmbMonitor->SetBounds(352, 178, 126, cmbMonitor->Height());
  cmbMonitor->SetParent(ZelPanel2);
  BuildPositionStyleCard();
  BuildPositionTimeoutCard();
  pnlPosition->MatchHeightToContent();
}

void TfrmSettings::BuildPositionStyleCard() {
  ZelExpander1 = MakeExpanderCard(pnlPosition, PreviewStripHeight, L'\xF26E', L"Keystroke style", L"",
                                  ExpanderHeaderHeight + StyleBodyHeight);
  const TRefresh refresh = Run(&TfrmSettings::RefreshPositionPreview);
  cmbKeyStyle = MakeCombo(&TSettings::KeyMode, refresh);
  PlaceCardControl(ZelExpander1, cmbKeyStyle);
  barVertPos = MakeSlider(&TSettings::KeyPosVert, refresh);
  barVertPos->SetSmallChange(1);
  MakeBodyRow(ZelExpander1, 16, L"Vertical position", barVertPos);
  MakeBodySeparator(ZelExpander1, 56);
  barHorizPos = MakeSlider(&TSettings::KeyPosHoriz, refresh);
  barHorizPos->SetSmallChange(1);
  MakeBodyRow(ZelExpander1, 64, L"Horizontal Position", barHorizPos);
}

void TfrmSettings::BuildPositionTimeoutCard() {
  ZelBorder22 = MakeCard(pnlPosition, PreviewStripHeight + ExpanderHeaderHeight + StyleBodyHeight, L'\xE121',
                         L"Hide timeout (milliseconds)", L"");
  edtTimeout = new TZelNumberBox(this);
  edtTimeout->SetFocusState(fsUnfocused);
  const TSettingRange& timeouts = SettingRangeOf(&TSettings::KeyHideTimeout);
  edtTimeout->SetMinimum(timeouts.Minimum);
  edtTimeout->SetMaximum(timeouts.Maximum);
  edtTimeout->SetSmallChange(100);
  edtTimeout->SetLargeChange(500);
  edtTimeout->OnChange = [this](TComponent*) { edtTimeoutChange(); };
  PlaceCardControl(ZelBorder22, edtTimeout);
}

void TfrmSettings::RefreshMonitors() {
  std::vector<std::wstring> names;
  for (int i = 0; i < Screen.MonitorCount(); ++i) names.push_back(L"Monitor " + std::to_wstring(i + 1));
  cmbMonitor->SetItems(std::move(names));
  // A monitor that is gone is no choice to keep: the overlay goes to the first.
  FSettings.KeyMonitor = ValidMonitorIndex(FSettings.KeyMonitor, Screen.MonitorCount());
  ShowBoundSettings(cmbMonitor);
}

void TfrmSettings::edtTimeoutChange() {
  // Loading writes the box's text: what it shows then is not the user's choice.
  if (FInitalizing)
    return;
  FSettings.KeyHideTimeout = edtTimeout->ValueInt();
  // A new interval starts the overlay's hide count afresh; the same one leaves it running.
  if (frmScreencast)
    frmScreencast->SetTimeout(static_cast<UINT>(FSettings.KeyHideTimeout));
}

void TfrmSettings::LoadPositionSettings() {
  ShowBoundSettings(pnlPosition);
  // A timeout the box cannot show shows at the nearer end; the setting keeps it until the user changes it.
  edtTimeout->SetValueInt(FSettings.KeyHideTimeout);
}

void TfrmSettings::RefreshPositionPreview() {
  if (FInitalizing)
    return;
  pbPos->Invalidate();
}

void TfrmSettings::pbPosPaint() {
  const TPositionPreviewLayout layout =
      GetPositionPreviewLayout(pbPos->Width(), pbPos->Height(), Monitor().PixelsPerInch, FSettings.KeyMode,
                               FSettings.KeyPosHoriz, FSettings.KeyPosVert);
  TCanvasGraphics graphics(pbPos->Canvas());
  graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const int box = layout.BoxCorner, cap = layout.CapCorner;
  FillShape(*graphics, FSettings.KeyBGColor,
            layout.Bar ? Painter->GetRectPath(ShapeRect(layout.Box))
                       : Painter->GetRoundRectPath(ShapeRect(layout.Box), box, box, box, box));
  FillShape(*graphics, FSettings.KeyModifierKeyColor,
            Painter->GetRoundRectPath(ShapeRect(layout.WideCap), cap, cap, cap, cap));
  FillShape(*graphics, FSettings.KeyKeyColor,
            Painter->GetRoundRectPath(ShapeRect(layout.SquareCap), cap, cap, cap, cap));
}
