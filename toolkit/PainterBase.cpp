/*
 * Builds the shared drawing resources and does the drawing that every look shares. The constructor
 * makes a 1×1 bitmap whose Graphics is used only for measuring. It then picks the UI and icon font
 * families and creates the pens and brushes, and UpdateColors fills them from the theme. Each
 * setter of dark mode or accent recomputes through UpdateColors. Text goes two ways: GDI+ strings
 * through DrawAlignedText, which measures and positions them itself, and GDI canvas text through
 * DrawCanvasText, which leaves alignment to DrawTextW flags.
 */
#include "toolkit/PainterBase.h"

#include <string>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/StringList.h"
#include "toolkit/ZelFontUtils.h"

namespace {

using Gdiplus::GraphicsPath;
using Gdiplus::REAL;
using Gdiplus::RectF;

std::unique_ptr<GraphicsPath> NewPath() { return std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate); }

// X + Width - size, summed in double precision as the outlines need.
REAL FarEdgeLess(REAL origin, REAL extent, REAL size) {
  // Adding in double and narrowing once avoids a second REAL rounding; e.g. origin 10, extent 100,
  // size 16 gives 94.
  return static_cast<REAL>(static_cast<double>(origin) + extent - size);
}

// The value is packed 0xAARRGGBB, alpha in the top byte.
Gdiplus::Color ArgbColor(uint32_t argb) { return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb)); }


// Where text of extent `size` starts in a span: at its start, centred, at its end, or at 0 for an
// alignment that does not exist.
float AlignedStart(TZelAlignment alignment, LONG start, LONG extent, float size) {
  switch (alignment) {
    case TZelAlignment::Left:
      return static_cast<float>(start);
    case TZelAlignment::Center:
      // Half the free space, rounded to whole pixels; e.g. start 10, extent 100, size 40 gives 10
      // + 30 = 40. A text wider than the span gets a negative offset and reaches past both ends.
      return static_cast<float>(start + Round((extent - double{size}) / 2));
    case TZelAlignment::Right:
      // The size is rounded before it is subtracted; e.g. start 10, extent 100, size 39.6 gives
      // 110 - 40 = 70.
      return static_cast<float>(start + extent - Round(size));
  }
  return 0;
}

// The DrawTextW flag of an alignment, given those of the centre and the end: the start (left, top) has
// none, and so has an alignment that does not exist, which therefore starts there too.
UINT AlignmentFormat(TZelAlignment alignment, UINT centre, UINT end) {
  if (alignment == TZelAlignment::Center)
    return centre;
  if (alignment == TZelAlignment::Right)
    return end;
  return 0;
}

}  // namespace

std::unique_ptr<GraphicsPath> TPainter::GetRectPath(const RectF& rect) const {
  auto path = NewPath();
  path->AddRectangle(rect);
  return path;
}

// Four quarter arcs, clockwise from the top-left corner at 180°, each in a box flush with its
// corner. GDI+ joins consecutive arcs with straight lines, which form the top, right and bottom
// sides, and CloseFigure adds the left one. A box of 16 gives a radius of 8.
std::unique_ptr<GraphicsPath> TPainter::GetRoundRectPath(const RectF& rect, int radTL, int radTR, int radBR,
                                                         int radBL) const {
  const auto tl = static_cast<REAL>(radTL), tr = static_cast<REAL>(radTR);
  const auto br = static_cast<REAL>(radBR), bl = static_cast<REAL>(radBL);
  auto path = NewPath();
  path->AddArc(rect.X, rect.Y, tl, tl, 180, 90);
  // The right-hand boxes start one box size in from the right edge; e.g. X 0, Width 100, box 16
  // puts the box at 84.
  path->AddArc(FarEdgeLess(rect.X, rect.Width, tr), rect.Y, tr, tr, 270, 90);
  path->AddArc(FarEdgeLess(rect.X, rect.Width, br), FarEdgeLess(rect.Y, rect.Height, br), br, br, 0, 90);
  path->AddArc(rect.X, FarEdgeLess(rect.Y, rect.Height, bl), bl, bl, 90, 90);
  path->CloseFigure();
  return path;
}

// The left cap runs from the bottom (90°) through the left to the top. The right cap starts at the
// top, so the joining line is the top edge, and CloseFigure draws the bottom edge. E.g. Height 20,
// Width 100: caps in boxes at x 0 and 80.
std::unique_ptr<GraphicsPath> TPainter::GetPillPath(const RectF& rect) const {
  const REAL d = rect.Height;
  auto path = NewPath();
  path->AddArc(rect.X, rect.Y, d, d, 90, 180);
  path->AddArc(FarEdgeLess(rect.X, rect.Width, d), rect.Y, d, d, 270, 180);
  path->CloseFigure();
  return path;
}

std::unique_ptr<GraphicsPath> TPainter::GetVertPillPath(const RectF& rect) const {
  // E.g. Width 100, Height 30: d is 30, x0 is X + 35, and both caps share the same box, giving a
  // circle.
  const REAL d = rect.Width < rect.Height ? rect.Width : rect.Height;
  const auto x0 = static_cast<REAL>(rect.X + (static_cast<double>(rect.Width) - d) / 2);
  auto path = NewPath();
  path->AddArc(x0, rect.Y, d, d, 180, 180);
  path->AddArc(x0, FarEdgeLess(rect.Y, rect.Height, d), d, d, 0, 180);
  path->CloseFigure();
  return path;
}

TPainter::TPainter() {
  // The bitmap's size does not limit what can be measured; it only gives MeasureText a Graphics to
  // call MeasureString on.
  FMeasureImg = std::make_unique<Gdiplus::Bitmap>(1, 1, PixelFormat32bppARGB);
  FMeagureGr = std::make_unique<Gdiplus::Graphics>(FMeasureImg.get());
  FFontFamily = CreateFontFamilyOrFallback(L"Segoe UI");
  // The name is chosen before the family is made from it, so DrawSymbol (by name) and DrawSymbol2
  // (by family) use the same font.
  SymbolFontName = ChooseSymbolFontName(GetScreenFontNames());
  FFontFamilySymbol = CreateFontFamilyOrFallback(SymbolFontName);
  // The drawing methods use both families without checking them, so a painter lacking either is
  // refused here.
  if (!FFontFamily || !FFontFamilySymbol)
    throw EError("No font is installed");
  // Pen and Brush keep these colours, since UpdateColors does not touch them. The other four get
  // theirs overwritten by UpdateColors.
  Pen = std::make_unique<Gdiplus::Pen>(ArgbColor(0xFF898989), 1.0f);
  Brush = std::make_unique<Gdiplus::SolidBrush>(ArgbColor(0xFF000000));
  FocusPen = std::make_unique<Gdiplus::Pen>(ArgbColor(0xFF1A1A1A), 1.0f);
  TextBrush = std::make_unique<Gdiplus::SolidBrush>(ArgbColor(0xFF1A1A1A));
  DisabledTextBrush = std::make_unique<Gdiplus::SolidBrush>(ArgbColor(0x801A1A1A));
  ActiveBrush = std::make_unique<Gdiplus::SolidBrush>(ArgbColor(0xFF2D7D9A));
  // UpdateColors recolours ActiveBrush, FocusPen, TextBrush and DisabledTextBrush, so it must come
  // after they are created.
  UpdateColors();
}

TPainter::~TPainter() = default;

// Each setter recolours at once, even when the value is unchanged.
void TPainter::SetDarkMode(bool Value) {
  FDarkMode = Value;
  UpdateColors();
}

void TPainter::SetSystemAccentColor(bool Value) {
  FSystemAccentColor = Value;
  UpdateColors();
}

void TPainter::SetCustomAccentColor(uint32_t Value) {
  FCustomAccentColor = Value;
  UpdateColors();
}

void TPainter::UpdateColors() {
  if (FSystemAccentColor) {
    // The system accent is queried on every call, so a changed system accent shows after the next
    // UpdateColors.
    FActiveCol = GetSystemAccentColor(FDarkMode);
    FActiveTextCol = GetSystemAccentTextColor(FDarkMode);
  } else {
    FActiveCol = GetCustomAccentColor(FDarkMode, FCustomAccentColor);
    FActiveTextCol = GetCustomAccentTextColor(FDarkMode, FCustomAccentColor);
  }
  // Each colour is kept in both forms: TColor for canvas drawing, ARGB for GDI+.
  FActiveColor = ColorToArgb(FActiveCol);
  FActiveTextColor = ColorToArgb(FActiveTextCol);
  ActiveBrush->SetColor(ArgbColor(FActiveColor));

  FBGCol = FDarkMode ? FBGDarkCol : FBGLightCol;
  FTextCol = FDarkMode ? FDarkTextCol : FLightTextCol;
  FBorderCol = FDarkMode ? 0x1A1A1A : 0xDCDCDC;
  FTextColor = ColorToArgb(FTextCol);

  // The text colour at partial opacity: alpha 120 on dark, 128 on light; e.g. light text 0x1A1A1A
  // becomes 0x801A1A1A.
  FDisabledTextColor = ChangeOpacity(FDarkMode ? 120 : 128, FTextColor);
  // That translucent colour blended over the background gives an opaque TColor of the same look
  // for canvas drawing.
  FDisabledTextCol = ArgbToColor(BlendARGB(ColorToArgb(FBGCol), FDisabledTextColor));

  FPopupBGColor = FDarkMode ? FPopupBGDarkCol : FPopupBGLightCol;
  // MakeGray(26) is 0xFF1A1A1A, the same gray as the light text.
  FocusPen->SetColor(ArgbColor(FDarkMode ? 0xFFFFFFFF : MakeGray(26)));

  TextBrush->SetColor(ArgbColor(FTextColor));
  DisabledTextBrush->SetColor(ArgbColor(FDisabledTextColor));
}

// E.g. Dpi 144, N 10: 10 * 144 / 96 = 15.
int TPainter::calc(int Dpi, int N) { return MulDiv(N, Dpi, 96); }

// R fills all three channels: R 26 gives 0xFF1A1A1A.
uint32_t TPainter::MakeGray(uint8_t R) { return 0xFF000000u + R * 0x010101u; }
uint32_t TPainter::MakeGray(uint8_t A, uint8_t R) { return (uint32_t{A} << 24) + R * 0x010101u; }
uint32_t TPainter::ChangeOpacity(uint8_t Opacity, uint32_t Color) {
  // The colour's low 24 bits are kept and the alpha is replaced.
  return (uint32_t{Opacity} << 24) + (Color & 0xFFFFFF);
}
uint32_t TPainter::ColorToArgb(TColor Color) { return TColorToARGB(Color); }
TColor TPainter::ArgbToColor(uint32_t Color) { return ARGBToTColor(Color); }

Gdiplus::SizeF TPainter::MeasureText(int Dpi, const std::wstring& Text, int Size) {
  // The font size is scaled the same way as calc, in pixel units, so the DPI's text size is
  // measured.
  Gdiplus::Font font(FFontFamily.get(), static_cast<Gdiplus::REAL>(MulDiv(Size, Dpi, 96)), Gdiplus::FontStyleRegular,
                     Gdiplus::UnitPixel);
  Gdiplus::RectF bounds;
  FMeagureGr->MeasureString(Text.c_str(), static_cast<INT>(Text.size()), &font, Gdiplus::PointF(0, 0), &bounds);
  return Gdiplus::SizeF(bounds.Width, bounds.Height);
}

// Words go to Line1 while Line1 plus the next word still fits. From the first word that does not,
// every remaining word goes to Line2, even a later short one, so word order is kept. Line2 is not
// measured and may be wider than MaxTextWidth. A first word too wide for MaxTextWidth leaves Line1
// empty.
void TPainter::WrapTextInTwoLines(int Dpi, const std::wstring& Text, int Size, float MaxTextWidth, std::wstring& Line1,
                                  std::wstring& Line2) {
  Line1.clear();
  Line2.clear();
  // A fitting text is kept as is, without the trailing space the word loop would add.
  if (MaxTextWidth >= MeasureText(Dpi, Text, Size).Width) {
    Line1 = Text;
    return;
  }
  bool overflowed = false;
  for (const std::wstring& word : SplitDelimitedText(Text)) {
    if (!overflowed && MaxTextWidth >= MeasureText(Dpi, Line1 + word, Size).Width) {
      Line1 += word + L" ";
      continue;
    }
    overflowed = true;
    Line2 += word + L" ";
  }
}

void TPainter::DrawAlignedText(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text,
                               const Gdiplus::Brush& textBrush, TFontStyles Style, int Size, TZelAlignment HAlign,
                               TZelAlignment VAlign) {
  // The hint and offset mode are left set on the caller's Graphics.
  gr.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
  Gdiplus::Font font(FFontFamily.get(), static_cast<Gdiplus::REAL>(MulDiv(Size, Dpi, 96)), Style.GdiplusStyle(),
                     Gdiplus::UnitPixel);
  const auto length = static_cast<INT>(Text.size());
  Gdiplus::RectF bounds;
  // The text is measured with the same Graphics and font it is drawn with, so the alignment uses
  // the drawn size.
  gr.MeasureString(Text.c_str(), length, &font, Gdiplus::PointF(0, 0), &bounds);
  const LONG width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  gr.SetClip(Gdiplus::Rect(Rect.left, Rect.top, width, height), Gdiplus::CombineModeReplace);
  // E.g. Rect left 10, width 100, text 40 wide, centred: x = 10 + Round(30) = 40.
  const Gdiplus::PointF origin(AlignedStart(HAlign, Rect.left, width, bounds.Width),
                               AlignedStart(VAlign, Rect.top, height, bounds.Height));
  gr.DrawString(Text.c_str(), length, &font, origin, &textBrush);
  gr.ResetClip();
}

void TPainter::DrawText2(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text, bool Enabled,
                         TFontStyles Style, int Size, TZelAlignment HAlign, TZelAlignment VAlign) {
  DrawAlignedText(Dpi, gr, Rect, Text, Enabled ? *TextBrush : *DisabledTextBrush, Style, Size, HAlign, VAlign);
}

void TPainter::DrawColoredText(int Dpi, Gdiplus::Graphics& gr, const RECT& Rect, const std::wstring& Text,
                               uint32_t Color, TFontStyles Style, int Size, TZelAlignment HAlign,
                               TZelAlignment VAlign) {
  // A brush per call, so the shared brushes keep their theme colours.
  const Gdiplus::SolidBrush brush(ArgbColor(Color));
  DrawAlignedText(Dpi, gr, Rect, Text, brush, Style, Size, HAlign, VAlign);
}

void TPainter::DrawSymbol2(int Dpi, Gdiplus::Graphics& Gr, const RECT& Rect, const std::wstring& Text, uint32_t Color,
                           int Size) {
  Gr.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  Gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
  const int em = MulDiv(Size, Dpi, 96);
  const double width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  // GDI+ puts a sixth of the em before the first glyph; taking it off centres the icon itself.
  const auto x = static_cast<Gdiplus::REAL>(Rect.left + Round((width - em) / 2 - em / 6.0));
  const auto y = static_cast<Gdiplus::REAL>(Rect.top + Round((height - em) / 2));
  Gdiplus::Font font(FFontFamilySymbol.get(), static_cast<Gdiplus::REAL>(em), Gdiplus::FontStyleRegular,
                     Gdiplus::UnitPixel);
  const Gdiplus::SolidBrush brush(ArgbColor(Color));
  Gr.DrawString(Text.c_str(), static_cast<INT>(Text.size()), &font, Gdiplus::PointF(x, y), &brush);
}

void TPainter::DrawCanvasText(int Dpi, TCanvas& Canvas, const std::wstring& FontName, const RECT& Rect,
                              const std::wstring& Text, TColor Color, int Size, TZelAlignment HAlign,
                              TZelAlignment VAlign) {
  // With a clear brush the glyph cells leave the background as it is.
  Canvas.Brush.Style = bsClear;
  Canvas.Font.Name = FontName;
  Canvas.Font.SetHeight(MulDiv(Size, Dpi, 96));
  Canvas.Font.Color = Color;
  RECT rect = Rect;
  // DT_VCENTER and DT_BOTTOM only take effect with DT_SINGLELINE, which is always set here.
  Canvas.TextRect(rect, Text,
                  DT_SINGLELINE | DT_WORD_ELLIPSIS | AlignmentFormat(HAlign, DT_CENTER, DT_RIGHT) |
                      AlignmentFormat(VAlign, DT_VCENTER, DT_BOTTOM));
}

void TPainter::DrawText(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Text, TColor Color, int Size,
                        TZelAlignment HAlign, TZelAlignment VAlign) {
  // The font goes to GDI by name, not through the GDI+ family made in the constructor.
  DrawCanvasText(Dpi, Canvas, L"Segoe UI", Rect, Text, Color, Size, HAlign, VAlign);
}

// The icon font chosen at start-up, as DrawSymbol2 uses: the older one may be missing where the newer is.
void TPainter::DrawSymbol(int Dpi, TCanvas& Canvas, const RECT& Rect, const std::wstring& Text, TColor Color, int Size,
                          TZelAlignment HAlign, TZelAlignment VAlign) {
  DrawCanvasText(Dpi, Canvas, SymbolFontName, Rect, Text, Color, Size, HAlign, VAlign);
}

void TPainter::DrawFocusRect(int, Gdiplus::Graphics& Gr, const Gdiplus::RectF& Rect) {
  // Boxes of 16 give an 8-pixel radius. They are not scaled, since Dpi is unused.
  const auto path = GetRoundRectPath(Rect, 16, 16, 16, 16);
  // The pixel offset mode is restored afterwards, but the smoothing mode stays anti-aliased on the
  // caller's Graphics.
  const Gdiplus::PixelOffsetMode offset = Gr.GetPixelOffsetMode();
  Gr.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gr.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  Gr.DrawPath(FocusPen.get(), path.get());
  Gr.SetPixelOffsetMode(offset);
}


