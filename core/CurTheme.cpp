/*
 * Renders the cursor theme's SVG into GDI+ bitmaps. RecreateImages and RecreatePreviewImage work
 * out sides and colours from the settings and call RenderCursorImage once per picture. It parses
 * the text from ThemeText, restyles the BG, BORDER and GLOW elements, makes the outer svg fill the
 * bitmap, and copies the result into an unpremultiplied ARGB bitmap. The getters render again only
 * when the DPI differs from the one remembered. ThemeText rereads the file only when its path,
 * size or write time has changed, so one group's three pictures share a single read.
 */
#include "core/CurTheme.h"

#include <exception>

#include "core/CursorLook.h"
#include "core/Settings.h"
#include "core/ThemeFileLimit.h"
#include "platform/rtl/Errors.h"
#include "platform/rtl/TextFile.h"
#include "platform/rtl/Utf.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"

namespace {

// The file's size and time of writing; none when the file cannot be looked at.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> FileVersion(const std::wstring& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(fileName.c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  return data;
}

bool SameVersion(const WIN32_FILE_ATTRIBUTE_DATA& a, const WIN32_FILE_ATTRIBUTE_DATA& b) {
  return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
         CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

}  // namespace

TCurTheme::TCurTheme(TSettings& settings) : FSettings(settings) {}

TCurTheme::~TCurTheme() = default;

void TCurTheme::RecreateImages(int dpi) {
  FBmp.reset();
  FBmpLeft.reset();
  FBmpRight.reset();
  // Remembered before rendering: a theme that fails here is not tried again until a new DPI or an
  // explicit request, so the follow tick and every click do not re-read a bad file.
  FDpi = dpi;
  FLastError.clear();
  try {
    const TCursorPictureColors colors = CursorPictureColors(FSettings);
    const int side = CursorPictureSide(FSettings.MouseSize, dpi);
    const int clickSide = ClickPictureSide(side, FSettings.MouseClickMode);
    FBmp = RenderCursorImage(side, side, colors.Normal);
    FBmpLeft = RenderCursorImage(clickSide, clickSide, colors.Left);
    FBmpRight = RenderCursorImage(clickSide, clickSide, colors.Right);
  } catch (const std::exception& e) {
    FBmp.reset();
    FBmpLeft.reset();
    FBmpRight.reset();
    FLastError = Utf8ToUtf16(e.what());
  }
}

void TCurTheme::RecreatePreviewImage(int dpi) {
  FBmpPreview.reset();
  // The preview uses only MouseColor and the normal side and keeps its own DPI, so rendering it
  // never disturbs the halo's group.
  FPrevDpi = dpi;
  FLastError.clear();
  try {
    const int side = CursorPictureSide(FSettings.MouseSize, dpi);
    FBmpPreview = RenderCursorImage(side, side, FSettings.MouseColor);
  } catch (const std::exception& e) {
    FBmpPreview.reset();
    FLastError = Utf8ToUtf16(e.what());
  }
}

void TCurTheme::EnsureImages(int dpi) {
  if (dpi != FDpi)
    RecreateImages(dpi);
}

Gdiplus::Bitmap* TCurTheme::GetBmp(int dpi) {
  EnsureImages(dpi);
  return FBmp.get();
}

Gdiplus::Bitmap* TCurTheme::GetBmpLeft(int dpi) {
  EnsureImages(dpi);
  return FBmpLeft.get();
}

Gdiplus::Bitmap* TCurTheme::GetBmpRight(int dpi) {
  EnsureImages(dpi);
  return FBmpRight.get();
}

Gdiplus::Bitmap* TCurTheme::GetBmpPrev(int dpi) {
  if (dpi != FPrevDpi)
    RecreatePreviewImage(dpi);
  return FBmpPreview.get();
}

std::unique_ptr<TGPBitmap> TCurTheme::RenderCursorImage(int width, int height, uint32_t color) {
  // A side outside 1..MaxCursorPictureSide gives no picture and leaves LastError empty, because
  // nothing throws.
  if (!IsRenderableSide(width) || !IsRenderableSide(height))
    return nullptr;
  ISvgDocument document = CreateSvgDocument();
  document->ParseText(ThemeText(), FSettings.MouseTheme);
  for (const TCursorElementStyle& style : CursorElementStyles(FSettings, color)) {
    // Ids the theme lacks are skipped; only the elements present are restyled.
    if (TSvgElement* element = document->FindById(style.Id)) {
      element->SetAttribute(L"visibility", style.Visibility);
      element->SetAttribute(L"fill", style.Fill);
      element->SetAttribute(L"opacity", style.Opacity);
    }
  }
  TSvgElement* outer = document->OuterSvg();
  if (!outer)
    throw EError(Utf16ToUtf8(FSettings.MouseTheme) + ": the cursor theme has no outer svg element");
  // Without a viewBox, the outer element's own position and size become one, so the percent width
  // and height below scale the drawing to the bitmap instead of cropping it.
  if (outer->ViewBox().IsUndefined())
    outer->SetViewBox({outer->X(), outer->Y(), outer->Width(), outer->Height(), true});
  outer->SetWidthPercent(100);
  outer->SetHeightPercent(100);
  std::unique_ptr<Gdiplus::Bitmap> rendered = CreateSvgRenderBitmap(width, height);
  RenderSvg(*document, *rendered);
  auto picture = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
  CopyBitmapUnpremultiplied(*rendered, *picture);
  return picture;
}

const std::wstring& TCurTheme::ThemeText() {
  const std::wstring& fileName = FSettings.MouseTheme;
  const std::optional<WIN32_FILE_ATTRIBUTE_DATA> version = FileVersion(fileName);
  // A file that cannot be looked at has no version, so it is always read again rather than served
  // from the cached text.
  if (version && FThemeVersion && fileName == FThemeFile && SameVersion(*version, *FThemeVersion))
    return FThemeText;
  // Forgotten first: a file that cannot be read now is not drawn from what it held before.
  FThemeVersion.reset();
  FThemeText = ReadAllText(fileName, TNoMarkEncoding::Utf8, MaxThemeFileSize);
  FThemeFile = fileName;
  FThemeVersion = version;
  return FThemeText;
}
