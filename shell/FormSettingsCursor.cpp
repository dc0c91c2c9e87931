// The settings window's Cursor Highlight page: the halo preview, the cursor themes and every option of
// the halo, each taking effect on the running halo at once.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/CurTheme.h"
#include "core/MouseHighlight.h"
#include "core/Settings.h"
#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/SvgImage.h"
#include "shell/CursorThemeName.h"
#include "shell/FormSettings.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// The pointer drawn over the centre of the halo preview, its tip at the top left.
const std::vector<std::wstring> PointerSvg{
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 5.0270832 5.0270835\">",
    L"<path d=\"M 0.25,0.25 L 0.25,4.25 L 1.25,3.25 L 2,4.75 L 2.5,4.5 L 1.75,3 L 3,3 Z\" fill=\"#ffffff\" "
    L"stroke=\"#000000\" stroke-width=\".265\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
    L"</svg>"};

constexpr int ThemeCell = 64;
constexpr int PointerSide = 19;
// The theme card's body, from its top: the grid, then a separator and a check box per row.
constexpr int GridTop = 12;
constexpr int GridLeft = 53;  // the thumbnails' pictures start at the text column
constexpr int GridRightGap = 13;
constexpr int RowGap = 8;
constexpr int RowHeight = 32;
constexpr int BodyBottomGap = 16;  // below the last row, including the card's shortened bottom

// A grid that tells when its DPI changed, so that its card can fit it to its thumbnails.
class TFittingGridView : public TZelGridView {
public:
  using TZelGridView::TZelGridView;
  std::function<void()> OnFit;
  void SetDpi(int Value) override {
    TZelGridView::SetDpi(Value);
    if (OnFit)
      OnFit();
  }
};

}  // namespace

void TfrmSettings::BuildMousePage() {
  ZelPanel4 = MakePreviewStrip(pnlMouse, L"ZelPanel4", SVG2Image1, PaintBox1);
  PaintBox1->OnPaint = [this](TComponent*) { PaintBox1Paint(); };
  imgCursor = new TSvgImage(this);
  imgCursor->SetName(L"imgCursor");
  imgCursor->SetBounds(0, 0, PointerSide, PointerSide);
  imgCursor->SetSvgText(PointerSvg);
  imgCursor->SetParent(ZelPanel4);
  CenterCursorPreview();

  int top = PreviewStripHeight;
  BuildMouseThemeCard(top);
  top += ZelExpander5->Height();

  const TRefresh refresh = Run(&TfrmSettings::RefreshCursorPreview);
  ZelBorder1 = MakeCard(pnlMouse, top, L'\xE2B2', L"Size", L"");
  barMouseSize = MakeSlider(&TSettings::MouseSize, refresh);
  PlaceCardControl(ZelBorder1, barMouseSize);
  top += CardHeight;
  ZelBorder25 = MakeCard(pnlMouse, top, L'\xF4A5', L"Opacity", L"");
  barMouseOpacity = MakeSlider(&TSettings::MouseAlpha, refresh);
  PlaceCardControl(ZelBorder25, barMouseOpacity);
  top += CardHeight;

  ZelBorder23 = MakeCard(pnlMouse, top, L'\xEDA8', L"Border Width", L"");
  // The theme file of each border width is another: the name follows the width.
  cmbBorderWidth = MakeCombo(&TSettings::MouseWidth, [this] {
    FSettings.MouseTheme = CursorThemeWithWidth(FSettings.MouseTheme, FSettings.MouseWidth);
    RefreshCursorPreview();
  });
  PlaceCardControl(ZelBorder23, cmbBorderWidth);
  top += CardHeight;

  BuildMouseColorCard(top);
  top += ZelExpander6->Height();
  BuildClickCard(top);
  // After every layout of its cards: the theme card's height follows the page's width.
  pnlMouse->OnResize = [this](TComponent*) { pnlMouse->MatchHeightToContent(); };
  pnlMouse->MatchHeightToContent();
}

void TfrmSettings::BuildMouseThemeCard(int top) {
  ZelExpander5 = MakeExpanderCard(pnlMouse, top, L'\xE771', L"Theme", L"");
  auto* grid = new TFittingGridView(this);
  grdMouseThemes = grid;
  grid->SetFocusState(fsUnfocused);
  grid->SetShowBorder(false);
  grid->SetItemWidth(ThemeCell);
  grid->SetItemHeight(ThemeCell);
  grid->SetItemDistance(0);
  // Not anchored: the card sets its width and height, after every change of the card's width.
  grid->SetBounds(GridLeft, ExpanderHeaderHeight + GridTop, ZelExpander5->Width() - GridLeft - GridRightGap, ThemeCell);
  grid->OnClicked = [this](TComponent*) { grdMouseThemesClicked(); };
  grid->SetParent(ZelExpander5);
  AddNumberedThumbnails(grid, L"cursors", false);

  int row = GridTop + ThemeCell + GridTop;
  for (auto [box, caption, option] : {std::tuple{&cbShowBorder, L"Show highlight border", &TSettings::MouseShowBorder},
                                      std::tuple{&cbShowBg, L"Show highlight background", &TSettings::MouseShowBG},
                                      std::tuple{&cbShowGlow, L"Show highlight glow", &TSettings::MouseShowGlow}}) {
    MakeBodySeparator(ZelExpander5, row);
    *box = MakeBodyCheckBox(ZelExpander5, row + RowGap, caption, option, Run(&TfrmSettings::RefreshCursorPreview));
    row += RowGap + RowHeight + RowGap;
  }
  ZelExpander5->OnExpanded = [this](TComponent*) { FitMouseThemeCard(true); };
  ZelExpander5->OnResize = [this](TComponent*) { FitMouseThemeCard(false); };
  grid->OnFit = [this] { FitMouseThemeCard(true); };
  FitMouseThemeCard(true);
}

void TfrmSettings::FitMouseThemeCard(bool force) {
  TZelExpander* card = ZelExpander5;
  TZelGridView* grid = grdMouseThemes;
  if (!card || !grid || grid->Parent() != card)
    return;  // still being built
  const int width = card->Width() - grid->Left() - MulDiv(GridRightGap, grid->Dpi(), 96);
  if (!force && grid->Width() == width)
    return;  // a collapse or an opening: only the height changed
  grid->SetWidth(width);
  // The rows below move with the grid's bottom, so the body keeps its spacing at any width and DPI.
  const int delta = grid->ContentHeight() - grid->Height();
  if (delta != 0) {
    const int gridBottom = grid->Top() + grid->Height();
    for (int i = 0; i < card->ControlCount(); ++i)
      if (TControl* control = card->Controls(i); control != grid && control->Top() >= gridBottom)
        control->SetTop(control->Top() + delta);
    grid->SetHeight(grid->ContentHeight());
  }
  if (!card->IsExpanded())
    return;  // it fits again when it opens
  int bottom = 0;
  for (int i = 0; i < card->ControlCount(); ++i)
    bottom = std::max(bottom, card->Controls(i)->Top() + card->Controls(i)->Height());
  card->SetHeight(bottom + MulDiv(BodyBottomGap, grid->Dpi(), 96));
  // The card may be resized while the page lays its cards out: the page lays them out once more.
  pnlMouse->Realign();
  pnlMouse->MatchHeightToContent();
}

void TfrmSettings::BuildMouseColorCard(int top) {
  ZelExpander6 = MakeExpanderCard(pnlMouse, top, L'\xE790', L"Highlight color", L"",
                                  ExpanderHeaderHeight + 16 + RowHeight + RowGap + RowHeight + BodyBottomGap);
  const TRefresh refresh = Run(&TfrmSettings::RefreshCursorPreview);
  btnCurColor = MakeColorButton(&TSettings::MouseColor, refresh);
  PlaceCardControl(ZelExpander6, btnCurColor);
  // A row for each click colour: whether it is used, and the colour.
  const int left = 16, right = 16 + RowHeight + RowGap;
  cbLeftClickColor =
      MakeBodyCheckBox(ZelExpander6, left, L"Use left click color", &TSettings::MouseShowLColor, refresh);
  btnCurLeftColor = MakeColorButton(&TSettings::MouseLColor, refresh);
  PlaceBodyControl(ZelExpander6, left, btnCurLeftColor);
  cbRightClickColor =
      MakeBodyCheckBox(ZelExpander6, right, L"Use right click color", &TSettings::MouseShowRColor, refresh);
  btnCurRightColor = MakeColorButton(&TSettings::MouseRColor, refresh);
  PlaceBodyControl(ZelExpander6, right, btnCurRightColor);
}

void TfrmSettings::BuildClickCard(int top) {
  ZelExpander7 = MakeExpanderCard(pnlMouse, top, L'\xE8B0', L"Click behaviour", L"");
  const TRefresh refresh = Run(&TfrmSettings::RefreshCursorPreview);
  cmbClickMode = MakeCombo(&TSettings::MouseClickMode, refresh);
  PlaceCardControl(ZelExpander7, cmbClickMode);
  cbOnlyClick =
      MakeBodyCheckBox(ZelExpander7, 16, L"Highlight only when clicked", &TSettings::MouseHighlightOnClick, refresh);
}

void TfrmSettings::CenterCursorPreview() {
  imgCursor->SetTop(PaintBox1->Top() + PaintBox1->Height() / 2);
  imgCursor->SetLeft(PaintBox1->Left() + PaintBox1->Width() / 2);
}

void TfrmSettings::RefreshCursorPreview() {
  if (!FInitalizing)
    RenderCursorLook();
}

void TfrmSettings::RenderCursorLook() {
  FCurTheme.RecreatePreviewImage(PixelsPerInch());
  PaintBox1->Repaint();
  if (frmMouseHighlight) {
    FCurTheme.RecreateImages(frmMouseHighlight->Monitor().PixelsPerInch);
    frmMouseHighlight->UpdateImage();
  }
}

void TfrmSettings::PaintBox1Paint() {
  // At the scale of the window, which follows the DPI of its monitor.
  Gdiplus::Bitmap* bmp = FCurTheme.GetBmpPrev(PixelsPerInch());
  if (!bmp)
    return;  // a theme that cannot be drawn leaves the desktop picture alone
  const int width = static_cast<int>(bmp->GetWidth());
  const int height = static_cast<int>(bmp->GetHeight());
  TCanvasGraphics graphics(PaintBox1->Canvas());
  graphics->DrawImage(bmp, (PaintBox1->Width() - width) / 2, (PaintBox1->Height() - height) / 2, width, height);
}

void TfrmSettings::grdMouseThemesClicked() {
  const TZelItemBase* item = grdMouseThemes->SelectedItem();
  if (!item)
    return;
  FSettings.MouseTheme = CursorThemeOfThumbnail(item->Caption(), FSettings.MouseWidth);
  RefreshCursorPreview();
}

void TfrmSettings::SelectMouseThemeItem() {
  for (int i = 0; i < grdMouseThemes->Count(); ++i) {
    TZelItemBase* item = grdMouseThemes->GetItem(i);
    if (IsThemeOfThumbnail(FSettings.MouseTheme, item->Caption())) {
      grdMouseThemes->Select(item);
      return;
    }
  }
}

void TfrmSettings::LoadMouseSettings() {
  const std::wstring before = FSettings.MouseTheme;
  ShowBoundSettings(pnlMouse);
  SelectMouseThemeItem();
  // The refreshes wait while loading; a theme name the grid wrote anew must still reach the halo.
  if (FSettings.MouseTheme != before)
    RenderCursorLook();
}
