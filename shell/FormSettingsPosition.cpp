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
#include "shell/StartupSettings.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// The style card's body: two slider rows with a line between them.
constexpr int StyleBodyHeight = 112;

Gdiplus::RectF ToRectF(const TPreviewShape& shape) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(shape.Left), static_cast<Gdiplus::REAL>(shape.Top),
                        static_cast<Gdiplus::REAL>(shape.Width), static_cast<Gdiplus::REAL>(shape.Height));
}

void FillShape(Gdiplus::Graphics& graphics, uint32_t color, std::unique_ptr<Gdiplus::GraphicsPath> path) {
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  graphics.FillPath(&brush, path.get());
}

}  // namespace

void TfrmSettings::BuildPositionPage() {
  ZelPanel2 = MakePreviewStrip(pnlPosition, L"ZelPanel2", SVG2Image3, pbPos);
  pbPos->OnPaint = [this](TComponent*) { pbPosPaint(); };
  cmbMonitor = new TZelComboBox(this);
  cmbMonitor->SetFocusState(fsUnfocused);
  cmbMonitor->SetBounds(352, 178, 126, cmbMonitor->Height());
  cmbMonitor->OnChange = [this](TComponent*) { cmbMonitorChange(); };
  cmbMonitor->SetParent(ZelPanel2);
  BuildPositionStyleCard();
  BuildPositionTimeoutCard();
  pnlPosition->MatchHeightToContent();
}

void TfrmSettings::BuildPositionStyleCard() {
  ZelExpander1 = MakeExpanderCard(pnlPosition, PreviewStripHeight, L'\xF26E', L"Keystroke style", L"",
                                  ExpanderHeaderHeight + StyleBodyHeight);
  cmbKeyStyle = MakeCombo({L"Corner", L"Bar"}, &TfrmSettings::cmbKeyStyleChange);
  PlaceCardControl(ZelExpander1, cmbKeyStyle);
  barVertPos = MakeSlider(300, &TfrmSettings::barVertPosValueChanged);
  barVertPos->SetSmallChange(1);
  MakeBodyRow(ZelExpander1, 16, L"Vertical position", barVertPos);
  MakeBodySeparator(ZelExpander1, 56);
  barHorizPos = MakeSlider(300, &TfrmSettings::barHorizPosValueChanged);
  barHorizPos->SetSmallChange(1);
  MakeBodyRow(ZelExpander1, 64, L"Horizontal Position", barHorizPos);
}

void TfrmSettings::BuildPositionTimeoutCard() {
  ZelBorder22 = MakeCard(pnlPosition, PreviewStripHeight + ExpanderHeaderHeight + StyleBodyHeight, L'\xE121',
                         L"Hide timeout (milliseconds)", L"");
  edtTimeout = new TZelNumberBox(this);
  edtTimeout->SetFocusState(fsUnfocused);
  edtTimeout->SetMinimum(500);
  edtTimeout->SetMaximum(5000);
  edtTimeout->SetSmallChange(100);
  edtTimeout->SetLargeChange(500);
  edtTimeout->OnChange = [this](TComponent*) { edtTimeoutChange(); };
  PlaceCardControl(ZelBorder22, edtTimeout);
}

void TfrmSettings::RefreshMonitors() {
  std::vector<std::wstring> names;
  for (int i = 0; i < Screen.MonitorCount(); ++i) names.push_back(L"Monitor " + std::to_wstring(i + 1));
  cmbMonitor->SetItems(std::move(names));
  FSettings.KeyMonitor = ValidMonitorIndex(FSettings.KeyMonitor, Screen.MonitorCount());
  cmbMonitor->SetItemIndex(FSettings.KeyMonitor);
}

void TfrmSettings::cmbMonitorChange() {
  const int index = cmbMonitor->ItemIndex();
  if (index < 0 || index >= Screen.MonitorCount())
    return;  // no row picked: nothing to store
  FSettings.KeyMonitor = index;
}

void TfrmSettings::cmbKeyStyleChange() {
  const int index = cmbKeyStyle->ItemIndex();
  if (index < 0)
    return;  // no row picked: nothing to store
  FSettings.KeyMode = index;
  RefreshPositionPreview();
}

void TfrmSettings::barVertPosValueChanged() {
  FSettings.KeyPosVert = barVertPos->Value();
  RefreshPositionPreview();
}

void TfrmSettings::barHorizPosValueChanged() {
  FSettings.KeyPosHoriz = barHorizPos->Value();
  RefreshPositionPreview();
}

void TfrmSettings::edtTimeoutChange() {
  FSettings.KeyHideTimeout = edtTimeout->ValueInt();
  // A new interval starts the overlay's hide count afresh; the same one leaves it running.
  if (frmScreencast)
    frmScreencast->SetTimeout(static_cast<UINT>(FSettings.KeyHideTimeout));
}

void TfrmSettings::LoadPositionSettings() {
  cmbKeyStyle->SetItemIndex(FSettings.KeyMode);
  // The controls clamp what they cannot show; the settings keep what they show.
  barVertPos->SetValue(FSettings.KeyPosVert);
  FSettings.KeyPosVert = barVertPos->Value();
  barHorizPos->SetValue(FSettings.KeyPosHoriz);
  FSettings.KeyPosHoriz = barHorizPos->Value();
  edtTimeout->SetValueInt(FSettings.KeyHideTimeout);
  if (FSettings.KeyHideTimeout != edtTimeout->ValueInt())
    edtTimeoutChange();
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
            layout.Bar ? Painter->GetRectPath(ToRectF(layout.Box))
                       : Painter->GetRoundRectPath(ToRectF(layout.Box), box, box, box, box));
  FillShape(*graphics, FSettings.KeyModifierKeyColor,
            Painter->GetRoundRectPath(ToRectF(layout.WideCap), cap, cap, cap, cap));
  FillShape(*graphics, FSettings.KeyKeyColor, Painter->GetRoundRectPath(ToRectF(layout.SquareCap), cap, cap, cap, cap));
}
