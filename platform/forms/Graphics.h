#pragma once
#include <windows.h>

#include <cstdint>

// A colour of forms and GDI: 0x00BBGGRR, or a system colour (the high byte 0x80 and the COLOR_ index
// below it), which ColorToRGB resolves.
using TColor = uint32_t;

constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clInfoBk = clSystemColor | COLOR_INFOBK;
constexpr TColor clInfoText = clSystemColor | COLOR_INFOTEXT;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

// The RGB value of a colour, system colours looked up now.
TColor ColorToRGB(TColor color);

// Fills rect on dc with one colour, through a brush made and deleted for this fill.
void FillSolidRect(HDC dc, const RECT& rect, TColor color);

// Mouse pointer shapes of a control; crDefault leaves the choice to the window below.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crNo = -12;
// The pointer while dragging over a control that takes the drop, and over one that does not.
constexpr TCursor crDrag = -13;
constexpr TCursor crNoDrop = -14;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crHandPoint = -21;

// The system cursor of a shape; null for crDefault.
HCURSOR CursorHandle(TCursor cursor);
