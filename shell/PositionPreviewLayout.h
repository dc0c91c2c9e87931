#pragma once

// A rectangle of the position preview, in the preview's pixels.
struct TPreviewShape {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TPreviewShape&) const = default;
};

// The overlay in miniature on the position preview: its box and the two caps in it (a wide modifier cap,
// then a square key cap). In bar mode the box spans the whole preview and the caps sit at its centre.
struct TPositionPreviewLayout {
  bool Bar = false;
  TPreviewShape Box;
  TPreviewShape WideCap;
  TPreviewShape SquareCap;
  int BoxCorner = 0;  // corner box size of the rounded box
  int CapCorner = 0;  // corner box size of the rounded caps
};

// KeyPosHoriz and KeyPosVert run 0..300 (three steps per percent of the free width and height); KeyMode 0
// is the corner box, anything else the bar. Dpi scales the corners only: the sizes follow the preview's.
TPositionPreviewLayout GetPositionPreviewLayout(int previewWidth, int previewHeight, int dpi, int keyMode,
                                                int keyPosHoriz, int keyPosVert);
