#pragma once
#include <cstdint>
#include <functional>

#include "platform/gdiplus/GdiPlus.h"

// The vocabulary every toolkit module shares. The ordinals are fixed: form definitions store them.

class TComponent;
class TCanvas;

enum TFocusState { fsKeyboard = 0, fsPointer = 1, fsProgrammatic = 2, fsUnfocused = 3 };
enum class TZelOrientation { Vertical = 0, Horizontal = 1 };
enum TZelFlyoutDirection { fdUp = 0, fdDown = 1, fdLeft = 2, fdRight = 3 };
enum TZelSystemButtonType { sbOther = 0, sbMinimize = 1, sbMaximize = 2, sbClose = 3 };
enum TZelTheme { thAuto = 0, thLight = 1, thDark = 2 };
enum TZelImageType { itNone = 0, itSymbol = 1, itFont = 2, itBitmap = 3, itSolid = 4 };
enum TZelTextStyle { tsCaption = 0, tsBody = 1, tsSubtitle = 2, tsTitle = 3, tsTitleLarge = 4 };
enum class TZelAlignment { Left = 0, Center = 1, Right = 2 };
enum TZelTickPlacement { tpNone = 0, tpTop = 1, tpBottom = 2, tpOutside = 3 };
enum class TZelContentDialogResult { None = 0, Primary = 1, Secondary = 2 };
enum class TZelBackdropType { Solid = 0, Tinted = 1, Mica = 2, OldAcrylic = 3, Acrylic = 4, Tabbed = 5 };
enum class TZelDragPosition { Before = 0, Over = 1, After = 2, NotAvailable = 3 };

// How a control looks now, handed whole to the painter's operation for it. The focus outline shows only
// for focus that came from the keyboard.
struct TZelControlState {
  bool Enabled = true;
  bool Hovered = false;
  bool MouseDown = false;
  TFocusState Focus = fsUnfocused;
};

// The card of a border control: fill colours by theme, which corners are round, how far the card
// reaches past each edge of the control (pixels at 96 DPI, negative: inside), the corner box size at
// 96 DPI, and whether only the outline is drawn.
struct TZelBorderLook {
  uint32_t LightColor = 0x80FFFFFF;
  uint32_t DarkColor = 0x0FFFFFFF;
  bool RoundTL = true;
  bool RoundTR = true;
  bool RoundBL = true;
  bool RoundBR = true;
  int ExtendLeft = 0;
  int ExtendRight = 0;
  int ExtendTop = 0;
  int ExtendBottom = 0;
  int CornerBox = 8;
  bool NoFill = false;
};

// The values a slider shows: its range, value, the distance between ticks (in value units) and where
// the ticks are.
struct TZelSliderLook {
  int Minimum = 0;
  int Maximum = 100;
  int Value = 0;
  int TickFrequency = 10;
  TZelTickPlacement TickPlacement = tpNone;
};

// What a splitter shows besides its background: a line along its middle and a grip in its centre.
struct TZelSplitterLook {
  bool ShowLine = false;
  bool ShowDragIndicator = false;
};

// What a calendar day shows: a day of the month in view (strong), today, the selected day, a day with
// an event (marked).
struct TZelCalendarDayLook {
  bool IsStrong = true;
  bool IsToday = false;
  bool IsSelected = false;
  bool IsMarked = false;
};

// A request to paint a background on a canvas.
using TBGPaintEvent = std::function<void(TComponent* Sender, TCanvas& Canvas)>;
// A request to draw into a rectangle of a GDI+ surface.
using TDrawEvent = std::function<void(TComponent* Sender, Gdiplus::Graphics& Graphics, Gdiplus::RectF& Rect)>;
