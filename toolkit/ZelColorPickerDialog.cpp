/*
 * Builds and runs the modal colour picker. A TColorMode object holds the colour both as RGB and as
 * plane coordinates X and Y with a third coordinate Z. The plane, the slider and the edit boxes
 * each write to it, and every other view is then brought up to date from it. FUpdating marks
 * writes made from code, so a box or slider set by the dialog does not come back as a user change
 * and loop. FColorARGB holds the opaque result that the swatch shows and OnChange reports; Done
 * fires OnSelect, and Cancel or Escape fires OnCancel, before the form closes.
 */
#include "toolkit/ZelColorPickerDialog.h"

#include <algorithm>
#include <cwchar>

#include "platform/forms/CanvasGraphics.h"
#include "toolkit/Brightness.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelDialogParts.h"
#include "toolkit/ZelGDIUtils.h"

namespace {

// The colour of the one-pixel outline drawn round the plane and the swatch.
constexpr uint32_t OutlineColor = 0x1E808080;

// Full alpha, and each channel keeps only its low byte, so no value spills into its neighbour:
// OpaqueColor(255, 128, 0) is 0xFFFF8000.
uint32_t OpaqueColor(int R, int G, int B) {
  return 0xFF000000u | (static_cast<uint32_t>(R & 0xFF) << 16) | (static_cast<uint32_t>(G & 0xFF) << 8) |
         static_cast<uint32_t>(B & 0xFF);
}

}  // namespace

POINT PlaneMarker(const TColorMode& Mode, SIZE Plane) {
  // Only in WebOnly mode with positive offsets: the plane size divided by the offset is added to
  // the point. Otherwise both additions are 0.
  const int a = Mode.WebOnly() && Mode.OffsetY() > 0 ? Plane.cy / Mode.OffsetY() : 0;
  const int b = Mode.WebOnly() && Mode.OffsetX() > 0 ? Plane.cx / Mode.OffsetX() : 0;
  // X scales onto 0..cx-1 and truncates: a 256-pixel plane with MaxX 100 and X 50 gives 50 * 255 /
  // 100 = 127.
  const int x = std::min<int>(Plane.cx - 1, Mode.X() * (Plane.cx - 1) / Mode.MaxX() + b);
  // Y runs upward, so it is flipped. On a 256-pixel plane with MaxY 100, Y 100 gives 256 - 255 - 1
  // = 0 (the top row), and Y 0 gives 255 (the bottom row).
  const int y = std::min<int>(Plane.cy - 1, Plane.cy - Mode.Y() * (Plane.cy - 1) / Mode.MaxY() + a - 1);
  return {x, y};
}

POINT PickFromPlane(TColorMode& Mode, POINT Point, SIZE Plane, int Z) {
  // A point off the plane is pulled to its nearest edge pixel first: (300, -5) on a 256 x 256
  // plane becomes (255, 0), which picks X = MaxX and Y = MaxY.
  const POINT kept{std::clamp<LONG>(Point.x, 0, Plane.cx - 1), std::clamp<LONG>(Point.y, 0, Plane.cy - 1)};
  Mode.SetXYZ(kept.x * Mode.MaxX() / (Plane.cx - 1), Mode.MaxY() - kept.y * Mode.MaxY() / (Plane.cy - 1), Z);
  return kept;
}

std::wstring HexColorText(int R, int G, int B) {
  // Room for '#', six digits and the terminator. The masks keep each channel to two digits: (255,
  // 128, 0) gives "#FF8000".
  wchar_t text[8];
  std::swprintf(text, std::size(text), L"#%.2X%.2X%.2X", R & 0xFF, G & 0xFF, B & 0xFF);
  return text;
}

bool ParseHexColor(const std::wstring& Text, int& R, int& G, int& B) {
  // A missing '#' is added, so "FF8000" and "#FF8000" read alike. Empty text becomes "#" and fails
  // the length test.
  const std::wstring t = (!Text.empty() && Text[0] == L'#') ? Text : L"#" + Text;
  if (t.size() != 7)
    return false;
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    for (int j = 0; j < 2; ++j) {
      const wchar_t c = t[1 + 2 * i + j];
      const int digit = iswdigit(c)                ? c - L'0'
                        : (c >= L'a' && c <= L'f') ? c - L'a' + 10
                        : (c >= L'A' && c <= L'F') ? c - L'A' + 10
                                                   : -1;
      if (digit < 0)
        return false;
      // Two digits per channel, high digit first: "1a" gives 1 * 16 + 10 = 26.
      value = value * 16 + digit;
    }
    channels[i] = value;
  }
  // The outputs are written only once all six digits have read; on false, R, G and B keep what
  // they held.
  R = channels[0];
  G = channels[1];
  B = channels[2];
  return true;
}

TZelColorPickerDialog::TZelColorPickerDialog(TComponent* AOwner) : TForm(AOwner) {
  SetName(L"ZelColorPickerDialog");
  SetCaption(L"Color Picker");
  SetBorderStyle(bsSingle);
  SetColor(0xF3F3F3);
  // The form sees keys before the focused control, so Escape and Enter reach KeyDown and KeyUp
  // from any box.
  KeyPreview = true;
  SetClientSize(400, 619);
  FMargin = MulDiv(20, Monitor().PixelsPerInch, 96);
  FFormStyle = CreateDialogBackdrop(*this, false);
  FColorMode = std::make_unique<TBrightness>();
  // Not web-only, so PlaneMarker adds no offsets.
  FColorMode->SetWebOnly(false);
  // The controls are built in 96-DPI numbers before ScaleBy, so the scaling reaches them too.
  BuildControls();
  // Built with 96-DPI numbers; a monitor of another DPI scales them.
  if (const int dpi = Monitor().PixelsPerInch; dpi != 96)
    ScaleBy(dpi, 96);
  // The mode's image-redraw notices repaint the slider, which shows the Z ramp, and the plane,
  // which shows the XY image.
  FColorMode->OnDrawImgZ = [this] { FBar->Invalidate(); };
  FColorMode->OnDrawImgXY = [this] { FPlane->Invalidate(); };
}

TZelColorPickerDialog::~TZelColorPickerDialog() = default;

TZelTextBlock* TZelColorPickerDialog::AddLabel(RECT bounds, const wchar_t* caption) {
  // Every label goes onto the card, not the form.
  return CreateDialogLabel(*this, *FCard, bounds, tsBody, caption);
}

TZelNumberBox* TZelColorPickerDialog::AddChannelBox(int top, const wchar_t* label) {
  // A 0..255 number box with its label to the right. The lambda captures the box, so
  // ChannelChanged learns which box the change came from.
  auto* box = new TZelNumberBox(this);
  box->SetBounds(44, top, 150, 38);
  box->SetMaximum(255);
  box->SetText(L"0");
  box->OnChange = [this, box](TComponent*) { ChannelChanged(box); };
  box->SetParent(FCard);
  AddLabel({200, top, 300, top + 38}, label);
  return box;
}

void TZelColorPickerDialog::BuildControls() {
  FCard = CreateDialogCard(*this, 400, 568);
  // Anchored on all four sides, the card stretches with the form.
  FCard->SetAnchors(akLeft | akTop | akRight | akBottom);
  TZelTextBlock* title = AddLabel({44, 14, 344, 52}, L"Choose a custom color");
  title->SetTextStyle(tsSubtitle);
  title->SetFontStyle(fsBold);

  FPlane = new TPaintBox(this);
  FPlane->SetBounds(44, 64, 256, 256);
  FPlane->OnPaint = [this](TComponent*) { PaintPlane(); };
  // A press starts a drag and picks at once; moves follow only while FDown is set, and the release
  // ends the drag.
  FPlane->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int X, int Y) {
    FDown = true;
    PlaneMouse(X, Y);
  };
  FPlane->OnMouseMove = [this](TComponent*, TShiftState, int X, int Y) {
    if (FDown)
      PlaneMouse(X, Y);
  };
  FPlane->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int, int) { FDown = false; };
  FPlane->SetParent(FCard);

  FSwatch = new TPaintBox(this);
  FSwatch->SetBounds(312, 64, 44, 256);
  FSwatch->OnPaint = [this](TComponent*) { PaintSwatch(); };
  FSwatch->SetParent(FCard);

  FBar = new TZelSlider(this);
  FBar->SetBounds(36, 336, 327, 32);
  FBar->SetMinimum(0);
  FBar->SetMaximum(100);
  FBar->OnBGPaint = [this](TComponent*, TCanvas& Canvas) { PaintBrightnessRamp(Canvas); };
  // Z follows the slider even during code-driven updates, so the mode matches the slider. Only a
  // user's move picks a new colour from the marker.
  FBar->OnValueChanged = [this](TComponent*) {
    FColorMode->SetZ(FBar->Value());
    if (!FUpdating)
      PickFromMarker();
  };
  FBar->SetParent(FCard);

  FRed = AddChannelBox(384, L"Red");
  FGreen = AddChannelBox(428, L"Green");
  FBlue = AddChannelBox(472, L"Blue");
  FHex = new TZelTextBox(this);
  FHex->SetBounds(44, 516, 150, 38);
  FHex->OnChange = [this](TComponent*) { HexChanged(); };
  FHex->SetParent(FCard);
  AddLabel({200, 516, 300, 554}, L"Hex");
  // Leaving the hex box writes its colour in the dialog's own form (#RRGGBB).
  FHexExitHook = FHex->Editor()->HookMessages([this](UINT message, WPARAM, LPARAM, LRESULT&) {
    // FUpdating is set around SetText so that the box's own OnChange, HexChanged, returns early.
    if (message == WM_KILLFOCUS && !FUpdating) {
      FUpdating = true;
      FHex->SetText(HexColorText(FColorMode->R(), FColorMode->G(), FColorMode->B()));
      FUpdating = false;
    }
    return false;
  });

  // Done is the secondary button; ShowColorPickerEx makes it Active.
  FSecondaryButton = CreateDialogButton(*this, L"Done", [this] { SecondaryButtonClicked(); });
  FCloseButton = CreateDialogButton(*this, L"Cancel", [this] { CloseButtonClicked(); });
}

void TZelColorPickerDialog::SetColorARGB(uint32_t Value) {
  // Only FColorARGB changes here; the mode is loaded from it in DoShow. OnChange fires on every
  // call, the starting colour included.
  FColorARGB = Value;
  FSwatch->Invalidate();
  FPlane->Invalidate();  // the marker's colour follows the colour's lightness
  if (OnChange)
    OnChange(this);
}

void TZelColorPickerDialog::DoShow() {
  // Sizes derived from the monitor's DPI are refreshed here, as the dialog may be shown on another
  // monitor than the one it was built on.
  FDpi = Monitor().PixelsPerInch;
  FMargin = MulDiv(20, FDpi, 96);
  FBar->SetFocusProgramatically();
  PlaceDialogCardAndButtons(*this, *FCard, FMargin, *FCloseButton, *FSecondaryButton);
  // The card draws no fill when the painter's light background colour equals 0xFFFFFF.
  FCard->SetNoFill(Painter->FBGLightCol == 0xFFFFFF);
  TSizeConstraints limits = Constraints();
  // The form may not shrink below its height at showing, or below 300 pixels wide.
  limits.MinHeight = Height();
  limits.MinWidth = 300;
  SetConstraints(limits);
  // The mode is loaded with FUpdating set, so UpdateMarker's slider write sets Z without picking a
  // colour from a stale marker. UpdateEdits runs only after FUpdating is cleared, because it does
  // nothing while the flag is set.
  FUpdating = true;
  // Replaces the 0..100 range set in BuildControls with the mode's own.
  FBar->SetMaximum(FColorMode->MaxZ());
  FColorMode->SetRGB((FColorARGB >> 16) & 0xFF, (FColorARGB >> 8) & 0xFF, FColorARGB & 0xFF);
  FColorMode->DrawImages();
  UpdateMarker();
  FUpdating = false;
  UpdateEdits();
  FFormStyle->InitControl(this, FDpi);
  TForm::DoShow();
}

void TZelColorPickerDialog::Resize() {
  // Resize can come before the buttons exist, as SetClientSize runs ahead of BuildControls;
  // LayoutButtons checks for that.
  TForm::Resize();
  LayoutButtons();
}

void TZelColorPickerDialog::LayoutButtons() {
  if (FCloseButton && FSecondaryButton)
    LayoutDialogButtons(ClientWidth(), FMargin, *FCloseButton, *FSecondaryButton);
}

void TZelColorPickerDialog::UpdateMarker() {
  // Callers hold FUpdating, so this slider write does not pick again through OnValueChanged.
  FBar->SetValue(FColorMode->Z());
  FPos = PlaneMarker(*FColorMode, {FPlane->Width(), FPlane->Height()});
  FPlane->Invalidate();
}

void TZelColorPickerDialog::PickFromMarker() {
  // The kept point is written back, so a drag past the plane leaves the marker on its edge.
  FPos = PickFromPlane(*FColorMode, FPos, {FPlane->Width(), FPlane->Height()}, FBar->Value());
  SetColorARGB(OpaqueColor(FColorMode->R(), FColorMode->G(), FColorMode->B()));
  UpdateEdits();
}

void TZelColorPickerDialog::UpdateEdits(const TZelTextBox* Source) {
  if (FUpdating)
    return;
  // Held while writing, so each box's OnChange returns early instead of taking the written value
  // back as input.
  FUpdating = true;
  // The box being typed in keeps its text (and caret); it is written again when it is left. A change
  // from anywhere else writes every box, the focused one too: a stale number there would be taken
  // back at the next change of another channel.
  const auto typingIn = [Source](const TZelTextBox* box) { return box == Source && box->Editor()->Focused(); };
  if (!typingIn(FRed))
    FRed->SetValueInt(FColorMode->R());
  if (!typingIn(FGreen))
    FGreen->SetValueInt(FColorMode->G());
  if (!typingIn(FBlue))
    FBlue->SetValueInt(FColorMode->B());
  if (!typingIn(FHex))
    FHex->SetText(HexColorText(FColorMode->R(), FColorMode->G(), FColorMode->B()));
  FUpdating = false;
}

void TZelColorPickerDialog::TakeRGB(int R, int G, int B, const TZelTextBox* Source) {
  // The swatch and the boxes are written from the mode's R, G and B, not from the arguments.
  FColorMode->SetRGB(R, G, B);
  SetColorARGB(OpaqueColor(FColorMode->R(), FColorMode->G(), FColorMode->B()));
  // Runs before FUpdating is set, since UpdateEdits returns early while the flag is set. The
  // marker is then moved with the flag held, so the slider does not pick a colour back from the
  // plane.
  UpdateEdits(Source);
  FUpdating = true;
  UpdateMarker();
  FUpdating = false;
}

void TZelColorPickerDialog::ChannelChanged(const TZelNumberBox* Source) {
  if (FUpdating)
    return;
  // All three boxes are read together; Source keeps the box being typed in from being rewritten.
  TakeRGB(FRed->ValueInt(), FGreen->ValueInt(), FBlue->ValueInt(), Source);
}

void TZelColorPickerDialog::HexChanged() {
  if (FUpdating)
    return;
  int r = 0, g = 0, b = 0;
  // Partial text such as "#FF80" fails to parse and changes nothing until six digits are present.
  if (ParseHexColor(FHex->Text(), r, g, b))
    TakeRGB(r, g, b, FHex);
}

void TZelColorPickerDialog::PlaneMouse(int X, int Y) {
  // The raw pointer position may lie off the plane; PickFromMarker clamps it.
  FPos = {X, Y};
  PickFromMarker();
  FPlane->Invalidate();
}

void TZelColorPickerDialog::KeyDown(WORD& Key, TShiftState Shift) {
  TForm::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE) {
    // Zeroed so no other handler sees the Escape.
    Key = 0;
    CloseButtonClicked();
  } else if (Key == VK_RETURN) {
    // Enter only arms the flag here; KeyUp acts on it.
    FEnterDown = true;
  }
}

// Enter confirms on its release: a release left over after the dialog closed would reach the owner's
// focused control and could open the picker again.
void TZelColorPickerDialog::KeyUp(WORD& Key, TShiftState Shift) {
  TForm::KeyUp(Key, Shift);
  // The exchange clears the flag whether or not it was set, so one press confirms at most once,
  // and only while Done is the Active button.
  if (Key == VK_RETURN && std::exchange(FEnterDown, false) && FSecondaryButton->Active()) {
    Key = 0;
    SecondaryButtonClicked();
  }
}

void TZelColorPickerDialog::SecondaryButtonClicked() {
  // The result is set before OnSelect runs and before Close, and ModalResult reads it back.
  FDialogResult = TZelContentDialogResult::Secondary;
  if (OnSelect)
    OnSelect(this);
  Close();
}

void TZelColorPickerDialog::CloseButtonClicked() {
  FDialogResult = TZelContentDialogResult::None;
  if (OnCancel)
    OnCancel(this);
  Close();
}

void TZelColorPickerDialog::PaintPlane() {
  TCanvasGraphics graphics(FPlane->Canvas());
  Gdiplus::Graphics& gr = graphics.Get();
  const int width = FPlane->Width();
  const int height = FPlane->Height();
  // Rounded corners of 8 pixels at 96 DPI: 16 at 192 DPI.
  const int corner = MulDiv(8, FDpi, 96);
  // The plane image is drawn unsmoothed inside the rounded clip; antialiasing returns for the
  // marker and outline.
  gr.SetSmoothingMode(Gdiplus::SmoothingModeNone);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const auto clip = Painter->GetRoundRectPath(
      Gdiplus::RectF(0, 0, static_cast<float>(width), static_cast<float>(height)), corner, corner, corner, corner);
  gr.SetClip(clip.get());
  Gdiplus::ImageAttributes attributes;
  // Tiled and flipped, so that the stretched edges repeat the picture's own edge pixels.
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY, Gdiplus::Color(0xFF000000));
  Gdiplus::Bitmap& plane = FColorMode->ImgXY();
  gr.DrawImage(&plane, Gdiplus::Rect(0, 0, width, height), 0, 0, static_cast<INT>(plane.GetWidth()),
               static_cast<INT>(plane.GetHeight()), Gdiplus::UnitPixel, &attributes);
  gr.ResetClip();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // Marker diameter 13 at 96 DPI, 26 at 192 DPI, centred on FPos.
  const int d = MulDiv(13, FDpi, 96);
  // A black ring on light colours and a white ring on dark ones keep the marker visible.
  const Gdiplus::Pen marker(Gdiplus::Color(IsLightColor(FColorARGB) ? 0xFF000000 : 0xFFFFFFFF), 1);
  gr.DrawEllipse(&marker, FPos.x - d / 2, FPos.y - d / 2, d, d);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  // One pixel less on the right and bottom, with no pixel offset, so the one-pixel pen falls
  // inside the plane.
  const auto outline =
      Painter->GetRoundRectPath(Gdiplus::RectF(0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1)),
                                corner, corner, corner, corner);
  const Gdiplus::Pen pen(Gdiplus::Color(OutlineColor), 1);
  gr.DrawPath(&pen, outline.get());
}

void TZelColorPickerDialog::PaintSwatch() {
  TCanvasGraphics graphics(FSwatch->Canvas());
  Gdiplus::Graphics& gr = graphics.Get();
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const int corner = MulDiv(8, FDpi, 96);
  const auto path = Painter->GetRoundRectPath(
      Gdiplus::RectF(0, 0, static_cast<float>(FSwatch->Width() - 1), static_cast<float>(FSwatch->Height() - 1)), corner,
      corner, corner, corner);
  // The fill uses FColorARGB with its alpha as stored.
  const Gdiplus::SolidBrush fill{Gdiplus::Color(static_cast<Gdiplus::ARGB>(FColorARGB))};
  gr.FillPath(&fill, path.get());
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  const Gdiplus::Pen pen(Gdiplus::Color(OutlineColor), 1);
  gr.DrawPath(&pen, path.get());
}

void TZelColorPickerDialog::PaintBrightnessRamp(TCanvas& Canvas) {
  // The ramp is a pill inset by m on each side and h tall, centred vertically. On a 327 x 32 bar
  // at 96 DPI it spans x 7 to 320 and y 10 to 22.
  const int m = MulDiv(7, FDpi, 96);
  const int h = MulDiv(12, FDpi, 96);
  TCanvasGraphics graphics(Canvas);
  Gdiplus::Graphics& gr = graphics.Get();
  gr.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  const auto pill =
      Painter->GetPillPath(Gdiplus::RectF(static_cast<float>(m), static_cast<float>((FBar->Height() - h) / 2),
                                          static_cast<float>(FBar->Width() - 2 * m), static_cast<float>(h)));
  gr.SetClip(pill.get());
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY, Gdiplus::Color(0xFF000000));
  Gdiplus::Bitmap& ramp = FColorMode->ImgZ();
  gr.DrawImage(&ramp, Gdiplus::Rect(0, 0, FBar->Width(), FBar->Height()), 0, 0, static_cast<INT>(ramp.GetWidth()),
               static_cast<INT>(ramp.GetHeight()), Gdiplus::UnitPixel, &attributes);
}

TZelContentDialogResult ShowColorPickerEx(TZelBackdropType BackdropType, TComponent* AOwner, uint32_t ColorARGB,
                                          TNotifyEvent OnSelect, TNotifyEvent OnCancel, TNotifyEvent OnChange) {
  // The dialog is freed on both paths; an exception is rethrown after the free.
  auto* dialog = new TZelColorPickerDialog(AOwner);
  TZelContentDialogResult result = TZelContentDialogResult::None;
  try {
    dialog->OnSelect = std::move(OnSelect);
    dialog->OnCancel = std::move(OnCancel);
    dialog->OnChange = std::move(OnChange);
    // Fires OnChange once with the starting colour, before the dialog shows.
    dialog->SetColorARGB(ColorARGB);
    dialog->FormStyle()->SetBackdropType(BackdropType);
    // An owner that is a form becomes the popup parent; the dialog is centred on the owner's form,
    // or on the main form when there is no owner.
    if (auto* ownerForm = dynamic_cast<TForm*>(AOwner))
      dialog->SetPopupParent(ownerForm);
    dialog->SetPosition(AOwner ? poOwnerFormCenter : poMainFormCenter);
    // Active makes Done the button that Enter confirms.
    dialog->SecondaryButton()->SetActive(true);
    dialog->ShowModal();
    result = dialog->ModalResult();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
  return result;
}

TZelContentDialogResult ShowColorPicker(TComponent* AOwner, uint32_t ColorARGB, TNotifyEvent OnSelect,
                                        TNotifyEvent OnCancel, TNotifyEvent OnChange) {
  // The same dialog with the Mica backdrop.
  return ShowColorPickerEx(TZelBackdropType::Mica, AOwner, ColorARGB, std::move(OnSelect), std::move(OnCancel),
                           std::move(OnChange));
}
