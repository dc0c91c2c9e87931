// The settings window's Keystroke Highlight page: the key preview, the theme and colour grids, size,
// opacity, animation and the options of the keystroke overlay.
#include <algorithm>
#include <string>
#include <vector>

#include "core/KeyTable.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/PaintBox.h"
#include "shell/FormSettings.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelItemBase.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSlider.h"

namespace {

// The key colours a thumbnail of the colour grid stands for, in the thumbnails' order.
struct TKeyColorPreset {
  uint32_t Background;
  uint32_t Key;
  uint32_t Modifier;
};
constexpr TKeyColorPreset KeyColorPresets[] = {
    {0xFF242424, 0xFF9EA1A8, 0xFF99A6C9}, {0xFF242424, 0xFF9EA1A8, 0xFFDBB584}, {0xFF242424, 0xFF7B7B7B, 0xFF944BBF},
    {0xFF272727, 0xFFD7D5CA, 0xFF86B99B}, {0xFF1F1F1F, 0xFFC8C8C8, 0xFF646464}, {0xFFEAE6DF, 0xFFBACFC8, 0xFFA7967E},
    {0xFFEFECE3, 0xFFDFD3C3, 0xFFC6B298}, {0xFFFED6CD, 0xFFEFBBCF, 0xFFC4AFD6},
};

// The theme grid shows its thumbnails in two rows: nine of them fit at the narrowest page.
constexpr int KeyThemeRows = 2;
constexpr int KeyThemeCell = 64;
constexpr int ColorThemeCell = 36;
constexpr int ColorButtonHeight = 32;
constexpr int ColorRowShift = 10;
// Rows of an expander's body: a separator line between neighbours.
constexpr int BodyRowPitch = 48;
constexpr int CheckRowPitch = 40;

std::wstring ThemeFileOfThumbnail(const std::wstring& thumbnail) {
  const std::wstring png = L".png";
  if (thumbnail.size() < png.size() || thumbnail.compare(thumbnail.size() - png.size(), png.size(), png) != 0)
    return thumbnail;
  return thumbnail.substr(0, thumbnail.size() - png.size()) + L".svg";
}

void AddPreviewKey(TKeyList& keys, const wchar_t* caption, bool isModifier, const TKeyData& data) {
  auto key = std::make_unique<TKey>();
  key->Caption = caption;
  key->IsModifier = isModifier;
  key->Data = data;
  keys.push_back(std::move(key));
}

}  // namespace

void TfrmSettings::BuildKeystrokePage() {
  ZelPanel3 = MakePreviewStrip(pnlKeystroke, L"ZelPanel3", SVG2Image2, pbKey);
  pbKey->OnPaint = [this](TComponent*) { pbKeyPaint(); };
  int top = PreviewStripHeight;
  top += BuildKeyThemeCard(top);
  top += BuildKeyLookCards(top);
  top += BuildKeyColorCard(top);
  BuildKeyOptionsCard(top);
  pnlKeystroke->MatchHeightToContent();
}

int TfrmSettings::BuildKeyThemeCard(int top) {
  const int gridTop = 6, gridBottom = 12;
  const int height = ExpanderHeaderHeight + gridTop + KeyThemeRows * KeyThemeCell + gridBottom;
  expTheme = MakeExpanderCard(pnlKeystroke, top, L'\xE771', L"Theme", L"", height);
  grdKeyThemes = MakeKeyThumbnailGrid(KeyThemeCell);
  grdKeyThemes->SetBounds(56, ExpanderHeaderHeight + gridTop, expTheme->Width() - 56 - ExpanderControlRight(expTheme),
                          KeyThemeRows * KeyThemeCell);
  grdKeyThemes->SetAnchors(akLeft | akTop | akRight);
  grdKeyThemes->SetParent(expTheme);
  grdKeyThemes->OnClicked = [this](TComponent*) { grdKeyThemesClicked(); };
  AddNumberedThumbnails(grdKeyThemes, L"keystrokes", false);
  return height;
}

int TfrmSettings::BuildKeyLookCards(int top) {
  brdKeySize = MakeCard(pnlKeystroke, top, L'\xE2B2', L"Size", L"");
  cmbKeySize = MakeCombo(&TSettings::KeySize, Run(&TfrmSettings::RefreshKeyPreview));
  PlaceCardControl(brdKeySize, cmbKeySize);

  brdKeyOpacity = MakeCard(pnlKeystroke, top + CardHeight, L'\xF4A5', L"Opacity", L"");
  barKeyAlpha = MakeSlider(&TSettings::KeyAlpha, Run(&TfrmSettings::RefreshKeyPreview));
  PlaceCardControl(brdKeyOpacity, barKeyAlpha);

  // The overlay reads the animation at its next key: nothing to redraw.
  brdKeyAnimation = MakeCard(pnlKeystroke, top + 2 * CardHeight, L'\xE768', L"Animation", L"");
  cmbKeyAnimation = MakeCombo(&TSettings::KeyAnimation);
  PlaceCardControl(brdKeyAnimation, cmbKeyAnimation);
  return 3 * CardHeight;
}

int TfrmSettings::BuildKeyColorCard(int top) {
  const int rowsTop = 8;
  const int height = ExpanderHeaderHeight + rowsTop + 2 * BodyRowPitch + ColorButtonHeight + rowsTop + 3;
  expKeyColor = MakeExpanderCard(pnlKeystroke, top, L'\xE790', L"Color Theme", L"", height);
  grdKeyColorTheme = MakeKeyThumbnailGrid(ColorThemeCell);
  AddNumberedThumbnails(grdKeyColorTheme, L"colors", true);
  // One row of swatches in the header, as wide as they need.
  const int count = std::max(1, grdKeyColorTheme->Count());
  grdKeyColorTheme->SetBounds(0, 0, count * ColorThemeCell + 1, ColorThemeCell);
  grdKeyColorTheme->OnClicked = [this](TComponent*) { grdKeyColorThemeClicked(); };
  PlaceCardControl(expKeyColor, grdKeyColorTheme);
  // Closer to the chevron than other header controls: at the narrowest page the swatches would cover
  // the title. The colour buttons below line up with them.
  grdKeyColorTheme->SetLeft(grdKeyColorTheme->Left() + ColorRowShift);

  btnKeyBGColor = MakeKeyColorRow(rowsTop, L"Background color", &TSettings::KeyBGColor);
  MakeBodySeparator(expKeyColor, rowsTop + BodyRowPitch - (BodyRowPitch - ColorButtonHeight) / 2);
  btnKeyColor = MakeKeyColorRow(rowsTop + BodyRowPitch, L"Key color", &TSettings::KeyKeyColor);
  MakeBodySeparator(expKeyColor, rowsTop + 2 * BodyRowPitch - (BodyRowPitch - ColorButtonHeight) / 2);
  btnModKeyColor = MakeKeyColorRow(rowsTop + 2 * BodyRowPitch, L"Modifier key color", &TSettings::KeyModifierKeyColor);
  return height;
}

TZelAppBarColorButton* TfrmSettings::MakeKeyColorRow(int top, const wchar_t* caption, uint32_t TSettings::*option) {
  TZelAppBarColorButton* button = MakeColorButton(option, Run(&TfrmSettings::RefreshKeyPreview));
  MakeBodyRow(expKeyColor, top, caption, button);
  button->SetLeft(button->Left() + ColorRowShift);
  return button;
}

void TfrmSettings::BuildKeyOptionsCard(int top) {
  const int rowsTop = 4;
  const int height = ExpanderHeaderHeight + rowsTop + 4 * CheckRowPitch + 3;
  expOptions = MakeExpanderCard(pnlKeystroke, top, L'\xE115', L"Options", L"", height);
  // The preview shows symbols and grouping; the other two options act only on the overlay's keys.
  const TRefresh symbols = [this] { KeepKeyOptionsApart(cbShowSymbol, cbKeyGroup, FSettings.KeyGroupShortcuts); };
  const TRefresh grouping = [this] { KeepKeyOptionsApart(cbKeyGroup, cbShowSymbol, FSettings.KeyShowSymbol); };
  const struct {
    TZelCheckBox** Box;
    const wchar_t* Caption;
    bool TSettings::*Option;
    TRefresh Refresh;
  } rows[] = {{&cbShowSymbol, L"Show symbols on special keys", &TSettings::KeyShowSymbol, symbols},
              {&cbKeyGroup, L"Group shortcut keys to a single key", &TSettings::KeyGroupShortcuts, grouping},
              {&cbKeyOnlyShortcut, L"Show only shortcut keys", &TSettings::KeyShowOnlyShortcuts, {}},
              {&cbKeyMouseClicks, L"Show mouse clicks as keys", &TSettings::KeyShowMouseClicks, {}}};
  for (int i = 0; i < 4; ++i) {
    if (i > 0)
      MakeBodySeparator(expOptions, rowsTop + i * CheckRowPitch - (CheckRowPitch - 32) / 2);
    *rows[i].Box =
        MakeBodyCheckBox(expOptions, rowsTop + i * CheckRowPitch, rows[i].Caption, rows[i].Option, rows[i].Refresh);
  }
}

void TfrmSettings::KeepKeyOptionsApart(TZelCheckBox* checked, TZelCheckBox* other, bool& otherSetting) {
  // The other box is cleared here, not through its own click, so that the preview is rebuilt once.
  if (checked->Checked()) {
    other->SetChecked(false);
    otherSetting = false;
  }
  RebuildPreviewKeys();
  RefreshKeyPreview();
}

TZelGridView* TfrmSettings::MakeKeyThumbnailGrid(int cell) {
  auto* grid = new TZelGridView(this);
  grid->SetFocusState(fsUnfocused);
  grid->SetShowBorder(false);
  grid->CanDragItems = true;
  grid->SetItemDistance(0);
  grid->SetItemWidth(cell);
  grid->SetItemHeight(cell);
  return grid;
}

void TfrmSettings::LoadKeystrokeSettings() {
  RebuildPreviewKeys();
  SelectKeyThemeItem();
  ShowBoundSettings(pnlKeystroke);
}

void TfrmSettings::SelectKeyThemeItem() {
  // keystrokes\8.png stands for keystrokes\8.svg: its caption up to the dot starts the file name.
  for (int i = 0; i < grdKeyThemes->Count(); ++i) {
    std::wstring caption = grdKeyThemes->GetItem(i)->Caption();
    if (caption.size() >= 3 && caption.compare(caption.size() - 3, 3, L"png") == 0)
      caption.resize(caption.size() - 3);
    if (FSettings.KeyTheme.starts_with(caption)) {
      grdKeyThemes->Select(grdKeyThemes->GetItem(i));
      return;
    }
  }
}

void TfrmSettings::grdKeyThemesClicked() {
  TZelItemBase* item = grdKeyThemes->SelectedItem();
  if (!item)
    return;
  FSettings.KeyTheme = ThemeFileOfThumbnail(item->Caption());
  RefreshKeyPreview();
}

void TfrmSettings::grdKeyColorThemeClicked() {
  TZelItemBase* item = grdKeyColorTheme->SelectedItem();
  if (!item)
    return;  // also the click that clearing the selection below fires
  const int index = grdKeyColorTheme->IndexOf(item);
  if (index >= 0 && index < static_cast<int>(std::size(KeyColorPresets))) {
    const TKeyColorPreset& preset = KeyColorPresets[index];
    FSettings.KeyBGColor = preset.Background;
    FSettings.KeyKeyColor = preset.Key;
    FSettings.KeyModifierKeyColor = preset.Modifier;
  }
  UpdateKeyColorButtons();
  RefreshKeyPreview();
  // The swatches act as buttons: none stays selected.
  grdKeyColorTheme->Select(nullptr);
}

void TfrmSettings::UpdateKeyColorButtons() { ShowBoundSettings(expKeyColor); }

void TfrmSettings::RebuildPreviewKeys() {
  FPreviewKeys.clear();
  if (FSettings.KeyGroupShortcuts) {
    AddPreviewKey(FPreviewKeys, L"Ctrl+C", true, {});
    return;
  }
  // The Ctrl cap as the overlay makes its own, symbol and all.
  AddPreviewKey(FPreviewKeys, L"Ctrl", true, GetModifierKeyData(TModifier::Ctrl));
  AddPreviewKey(FPreviewKeys, L"C", false, {});
}

void TfrmSettings::RefreshKeyPreview() {
  if (FInitalizing)
    return;
  // The overlay shares the theme's caps: its next caps take the new look too.
  FKeyTheme.RecreateImages();
  pbKey->Invalidate();
}

void TfrmSettings::pbKeyPaint() {
  const float opacity = static_cast<float>(std::clamp(FSettings.KeyAlpha, 0, 100)) / 100.0f;
  Gdiplus::ColorMatrix matrix;
  MakeIdentityMatrix(matrix);
  matrix.m[3][3] = opacity;
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  TCanvasGraphics graphics(pbKey->Canvas());
  graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  std::unique_ptr<Gdiplus::Bitmap> bar = FKeyTheme.GetFullImage(FPreviewKeys, 0, PixelsPerInch());
  const int w = static_cast<int>(bar->GetWidth()), h = static_cast<int>(bar->GetHeight());
  const Gdiplus::Rect target((pbKey->Width() - w) / 2, (pbKey->Height() - h) / 2, w, h);
  graphics->DrawImage(bar.get(), target, 0, 0, w, h, Gdiplus::UnitPixel, &attributes);
}
