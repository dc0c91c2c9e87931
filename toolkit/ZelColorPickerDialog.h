#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/PaintBox.h"
#include "toolkit/ColorMode.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelSlider.h"
#include "toolkit/ZelTextBlock.h"
#include "toolkit/ZelTextBox.h"

// Where the marker of a colour sits on a plane of the given size, in plane pixels.
POINT PlaneMarker(const TColorMode& Mode, SIZE Plane);
// The colour at a point of the plane (kept on the plane) with Z for the third coordinate; answers the
// point as kept.
POINT PickFromPlane(TColorMode& Mode, POINT Point, SIZE Plane, int Z);
// "#RRGGBB" in upper-case hex digits.
std::wstring HexColorText(int R, int G, int B);
// Six hex digits of either case, with or without a leading "#"; false for anything else.
bool ParseHexColor(const std::wstring& Text, int& R, int& G, int& B);

// The modal colour picker: a plane of hue across and saturation up, a brightness slider over the ramp
// of the present hue and saturation, a swatch, red, green and blue number boxes and a hex box, "Done"
// and "Cancel". ColorARGB is the colour chosen; every change made in the dialog makes it opaque.
class TZelColorPickerDialog : public TForm {
public:
  explicit TZelColorPickerDialog(TComponent* AOwner);

  TZelContentDialogResult ModalResult() const { return FDialogResult; }
  TZelButton* SecondaryButton() const { return FSecondaryButton; }
  TZelButton* CloseButton() const { return FCloseButton; }
  uint32_t ColorARGB() const { return FColorARGB; }
  // Stores the colour, repaints the swatch and fires OnChange.
  void SetColorARGB(uint32_t Value);
  TZelFormStyleBackdrop* FormStyle() const { return FFormStyle; }

  TZelNumberBox* RedBox() const { return FRed; }
  TZelNumberBox* GreenBox() const { return FGreen; }
  TZelNumberBox* BlueBox() const { return FBlue; }
  TZelTextBox* HexBox() const { return FHex; }
  TZelSlider* BrightnessSlider() const { return FBar; }
  POINT Marker() const { return FPos; }
  TPaintBox* Plane() const { return FPlane; }

  TNotifyEvent OnSelect;
  TNotifyEvent OnCancel;
  TNotifyEvent OnChange;

protected:
  ~TZelColorPickerDialog() override;
  void DoShow() override;
  void Resize() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;

private:
  void BuildControls();
  TZelNumberBox* AddChannelBox(int top, const wchar_t* label);
  TZelTextBlock* AddLabel(RECT bounds, const wchar_t* caption);
  void LayoutButtons();
  void UpdateMarker();
  void PickFromMarker();
  // Writes the number boxes and the hex box, all but Source while the user types in it (Source is the
  // box the change came from; none for the plane, the slider and the dialog itself).
  void UpdateEdits(const TZelTextBox* Source = nullptr);
  void TakeRGB(int R, int G, int B, const TZelTextBox* Source);
  void ChannelChanged(const TZelNumberBox* Source);
  void HexChanged();
  void PlaneMouse(int X, int Y);
  void PaintPlane();
  void PaintSwatch();
  void PaintBrightnessRamp(TCanvas& Canvas);
  void SecondaryButtonClicked();
  void CloseButtonClicked();

  TZelBorder* FCard = nullptr;
  TPaintBox* FPlane = nullptr;
  TPaintBox* FSwatch = nullptr;
  TZelSlider* FBar = nullptr;
  TZelNumberBox* FRed = nullptr;
  TZelNumberBox* FGreen = nullptr;
  TZelNumberBox* FBlue = nullptr;
  TZelTextBox* FHex = nullptr;
  TZelButton* FSecondaryButton = nullptr;
  TZelButton* FCloseButton = nullptr;
  TZelFormStyleBackdrop* FFormStyle = nullptr;  // owned as a component
  std::unique_ptr<TColorMode> FColorMode;
  bool FDown = false;
  POINT FPos{};
  bool FUpdating = false;
  bool FEnterDown = false;  // Enter went down in this dialog: its release confirms
  int FMargin = 20;
  int FDpi = 96;
  TMessageHookHandle FHexExitHook;
  uint32_t FColorARGB = 0;
  TZelContentDialogResult FDialogResult = TZelContentDialogResult::None;
};

// Runs the colour picker modally over AOwner (or the main form) with the given colour and the Mica
// backdrop; Secondary when "Done" confirmed it (OnSelect has then run), else None.
TZelContentDialogResult ShowColorPicker(TComponent* AOwner, uint32_t ColorARGB, TNotifyEvent OnSelect,
                                        TNotifyEvent OnCancel = nullptr, TNotifyEvent OnChange = nullptr);
TZelContentDialogResult ShowColorPickerEx(TZelBackdropType BackdropType, TComponent* AOwner, uint32_t ColorARGB,
                                          TNotifyEvent OnSelect, TNotifyEvent OnCancel = nullptr,
                                          TNotifyEvent OnChange = nullptr);
