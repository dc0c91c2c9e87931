#pragma once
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

// A request to paint a background on a canvas.
using TBGPaintEvent = std::function<void(TComponent* Sender, TCanvas& Canvas)>;
// A request to draw into a rectangle of a GDI+ surface.
using TDrawEvent = std::function<void(TComponent* Sender, Gdiplus::Graphics& Graphics, Gdiplus::RectF& Rect)>;
