#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gdiplus/GdiPlus.h"

// A colour kept as red, green and blue (0..255) and as hue (0..359), saturation and brightness
// (0..100), with the two pictures a picker shows of it: a plane over two of its coordinates (X and Y)
// and a strip over the third (Z). A model says which coordinate is which and draws the pictures.
class TColorMode {
public:
  TColorMode() = default;
  virtual ~TColorMode() = default;
  TColorMode(const TColorMode&) = delete;
  TColorMode& operator=(const TColorMode&) = delete;

  Gdiplus::Bitmap& ImgZ() const { return *FImgZ; }
  Gdiplus::Bitmap& ImgXY() const { return *FImgXY; }
  // Pictures with each channel cut to the six steps of the web palette.
  bool WebOnly() const { return FWebOnly; }
  void SetWebOnly(bool Value);

  int R() const { return FR; }
  int G() const { return FG; }
  int B() const { return FB; }
  int H() const { return FH; }
  int S() const { return FS; }
  int Br() const { return FBr; }
  virtual void SetR(int Value) { FR = Value; }
  virtual void SetG(int Value) { FG = Value; }
  virtual void SetB(int Value) { FB = Value; }
  virtual void SetH(int Value) { FH = Value; }
  virtual void SetS(int Value) { FS = Value; }
  virtual void SetBr(int Value) { FBr = Value; }

  int MaxX() const { return FMaxX; }
  int MaxY() const { return FMaxY; }
  int MaxZ() const { return FMaxZ; }
  virtual int X() const = 0;
  virtual int Y() const = 0;
  virtual int Z() const = 0;
  virtual void SetZ(int Value) = 0;
  virtual void SetXYZ(int X, int Y, int Z) = 0;
  // With WebOnly, the plane's rows start OffsetY steps of Y higher, and the marker sits a plane's
  // height / OffsetY lower and a plane's width / OffsetX further right (0: no shift).
  int OffsetX() const { return FOffsetX; }
  void SetOffsetX(int Value) { FOffsetX = Value; }
  int OffsetY() const { return FOffsetY; }
  void SetOffsetY(int Value) { FOffsetY = Value; }

  // Takes the colour from red, green and blue (the hue, saturation and brightness follow) and draws
  // both pictures.
  void SetRGB(int R, int G, int B);
  // Takes the colour from hue, saturation and brightness; the pictures that depend on what changed are
  // drawn again.
  void SetHSB(int H, int S, int Br);
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  // Both pictures, unless between BeginUpdate and EndUpdate.
  void DrawImages();

  std::function<void()> OnDrawImgXY;
  std::function<void()> OnDrawImgZ;

protected:
  virtual void DrawImgXY() = 0;
  virtual void DrawImgZ() = 0;

  int FR = 0;
  int FG = 0;
  int FB = 0;
  int FH = 0;
  int FS = 0;
  int FBr = 0;
  bool FWebOnly = false;
  int FMaxX = 0;
  int FMaxY = 0;
  int FMaxZ = 0;
  int FOffsetY = 0;
  int FOffsetX = 0;
  std::unique_ptr<Gdiplus::Bitmap> FImgZ;
  std::unique_ptr<Gdiplus::Bitmap> FImgXY;
  bool FUpdating = false;
};
