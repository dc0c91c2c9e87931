#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/StringList.h"

// Draws one picture described by an image source (an icon, a picture, a solid colour) into any
// rectangle of a GDI+ surface. The source is read once when the drawer is made; the options
// ("Name=Value" pairs separated by commas or blanks, names in any letter case) are read at each Draw.
// Drawing never raises: an option that does not read is taken as missing.
class TZelImageDrawer {
public:
  TZelImageDrawer() = default;
  virtual ~TZelImageDrawer() = default;
  TZelImageDrawer(const TZelImageDrawer&) = delete;
  TZelImageDrawer& operator=(const TZelImageDrawer&) = delete;

  // Color is the colour the control wants for icons; Dpi the control's DPI.
  virtual void Draw(Gdiplus::Graphics& Gr, const RECT& Rect, uint32_t Color, int Dpi) const = 0;
  // Whether the drawer has something to draw.
  virtual bool IsValid() const = 0;

  // Replaces the options whole.
  void SetOptions(const std::wstring& Options);

protected:
  // The value of an option; empty when it is missing.
  std::wstring GetOption(const std::wstring& Name) const;
  // "CornerRadius": the corner box size in pixels, not scaled by DPI; 1 when missing, not an integer
  // or below 1.
  int CornerRadiusOption() const;

private:
  TStringList FOptions;
};
