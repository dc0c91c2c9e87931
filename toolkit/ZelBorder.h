#pragma once
#include <cstdint>

#include "toolkit/ZelControl.h"

// The rounded card that groups a settings row or holds a dialog's body. Its children see the card's
// fill as their background.
class TZelBorder : public TZelControl {
public:
  explicit TZelBorder(TComponent* owner);

  bool RoundTLCorner() const { return FLook.RoundTL; }
  void SetRoundTLCorner(bool Value) { SetAndInvalidate(FLook.RoundTL, Value); }
  bool RoundTRCorner() const { return FLook.RoundTR; }
  void SetRoundTRCorner(bool Value) { SetAndInvalidate(FLook.RoundTR, Value); }
  bool RoundBLCorner() const { return FLook.RoundBL; }
  void SetRoundBLCorner(bool Value) { SetAndInvalidate(FLook.RoundBL, Value); }
  bool RoundBRCorner() const { return FLook.RoundBR; }
  void SetRoundBRCorner(bool Value) { SetAndInvalidate(FLook.RoundBR, Value); }
  // How far the card reaches past each edge, at 96 DPI (negative: inside). Takes effect at the next
  // paint: writing one does not repaint.
  int ExtendLeft() const { return FLook.ExtendLeft; }
  void SetExtendLeft(int Value) { FLook.ExtendLeft = Value; }
  int ExtendRight() const { return FLook.ExtendRight; }
  void SetExtendRight(int Value) { FLook.ExtendRight = Value; }
  int ExtendTop() const { return FLook.ExtendTop; }
  void SetExtendTop(int Value) { FLook.ExtendTop = Value; }
  int ExtendBottom() const { return FLook.ExtendBottom; }
  void SetExtendBottom(int Value) { FLook.ExtendBottom = Value; }
  // The visible corner radius at 96 DPI.
  int CornerSize() const { return FCornerSize; }
  void SetCornerSize(int Value) { SetAndInvalidate(FCornerSize, Value); }
  bool NoFill() const { return FLook.NoFill; }
  void SetNoFill(bool Value) { SetAndInvalidate(FLook.NoFill, Value); }
  uint32_t LightColor() const { return FLook.LightColor; }
  void SetLightColor(uint32_t Value) { SetAndInvalidate(FLook.LightColor, Value); }
  uint32_t DarkColor() const { return FLook.DarkColor; }
  void SetDarkColor(uint32_t Value) { SetAndInvalidate(FLook.DarkColor, Value); }

  uint32_t GetBackgroundColor() const override;

protected:
  void Paint() override;

private:
  TZelBorderLook FLook;
  int FCornerSize = 4;
};
