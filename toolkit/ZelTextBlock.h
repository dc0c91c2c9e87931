#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/FontStyles.h"
#include "toolkit/ZelGraphicControl.h"
#include "toolkit/ZelTypes.h"

// A one-line label in one of the text styles, aligned in its rectangle after a left margin. With
// AutoSize its width follows the caption whenever the caption or AutoSize is written. A disabled text
// block keeps its full colour unless ShowDisabled asks for the disabled look.
class TZelTextBlock : public TZelGraphicControl {
public:
  explicit TZelTextBlock(TComponent* owner);

  TZelTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TZelTextStyle Value);
  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  TZelAlignment HorizAlignment() const { return FHorizAlignment; }
  void SetHorizAlignment(TZelAlignment Value);
  // Top for Left, bottom for Right.
  TZelAlignment VertAlignment() const { return FVertAlignment; }
  void SetVertAlignment(TZelAlignment Value);
  // The left margin in pixels at 96 DPI.
  int TextMargin() const { return FTextMargin; }
  void SetTextMargin(int Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TFontStyles FontStyle() const { return FFontStyle; }
  void SetFontStyle(TFontStyles Value);
  // Read at the next paint; writing it repaints nothing.
  bool ShowDisabled() const { return FShowDisabled; }
  void SetShowDisabled(bool Value);
  // The alpha of the text colour.
  uint8_t Opacity() const { return FOpacity; }
  void SetOpacity(uint8_t Value);

  // With AutoSize, makes the width the margin, the caption and 20 pixels at 96 DPI; then repaints.
  virtual void UpdateSize();

protected:
  void Paint() override;

private:
  TZelTextStyle FTextStyle = tsBody;
  std::wstring FCaption = L"Text";
  TZelAlignment FHorizAlignment = TZelAlignment::Left;
  TZelAlignment FVertAlignment = TZelAlignment::Center;
  int FTextMargin = 0;
  bool FAutoSize = false;
  TFontStyles FFontStyle;
  bool FShowDisabled = false;
  uint8_t FOpacity = 255;
};
