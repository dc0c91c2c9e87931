#pragma once
#include "toolkit/PainterBase.h"

// The Windows 11 look. Each control's drawing operation is overridden here with that control.
class TWin11Painter : public TPainter {
public:
  void DrawTextBlock(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Caption, uint8_t Opacity,
                     TFontStyles Style, TZelTextStyle TextStyle, TZelAlignment HorizAlignment,
                     TZelAlignment VertAlignment, const TZelControlState& State) override;
  void DrawSeparator(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, TZelOrientation Orientation,
                     const TZelControlState& State) override;
  void DrawBorder(int Dpi, Gdiplus::Graphics& gr, const Gdiplus::RectF& Rect, const TZelBorderLook& Look,
                  const TZelControlState& State) override;
};

// Makes the global Painter; call after InitializeFontUtils and after GDI+ has started, before any window
// is made. FinalizeWin11Painter clears Painter and then frees it; call it before GDI+ shuts down.
void InitializeWin11Painter();
void FinalizeWin11Painter();
