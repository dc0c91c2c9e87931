#pragma once
#include "toolkit/PainterBase.h"

// The Windows 11 look: one drawing operation per kind of control, virtual so that another look can
// replace it. The control hands its own values, then its look as one state value.
class TWin11Painter : public TPainter {
public:
  virtual void DrawTextBlock(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption, uint8_t Opacity,
                     TFontStyles Style, TZelTextStyle TextStyle, TZelAlignment HorizAlignment,
                     TZelAlignment VertAlignment, const TZelControlState& State);
  virtual void DrawSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, TZelOrientation Orientation,
                     const TZelControlState& State);
  virtual void DrawBorder(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TZelBorderLook& Look,
                  const TZelControlState& State);
};

// Makes the global Painter; call after InitializeFontUtils and after GDI+ has started, before any window
// is made. FinalizeWin11Painter clears Painter and then frees it; call it before GDI+ shuts down.
void InitializeWin11Painter();
void FinalizeWin11Painter();

// The one painter of the program (not owned here): made by InitializeWin11Painter after GDI+ has
// started and freed by FinalizeWin11Painter before GDI+ shuts down; null outside that span.
extern TWin11Painter* Painter;
