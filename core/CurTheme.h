#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gdiplus/GdiPlus.h"

class TSettings;
using TGPBitmap = Gdiplus::Bitmap;

// Renders the cursor theme named by MouseTheme into the halo's three pictures (normal, left button
// held, right button held) and, kept apart, the settings window's preview. Each group remembers the
// DPI it was rendered at and renders again only when asked for another one.
//
// A theme that is missing or cannot be rendered, or a size that gives no pixels, leaves the group
// without pictures: the getters return nullptr until the group is rendered again (a new DPI or an
// explicit Recreate...), so a bad file is not read again on every request.
class TCurTheme {
public:
  explicit TCurTheme(TSettings& settings);
  ~TCurTheme();
  TCurTheme(const TCurTheme&) = delete;
  TCurTheme& operator=(const TCurTheme&) = delete;

  void RecreateImages(int dpi);
  void RecreatePreviewImage(int dpi);

  // The theme owns the pictures; each stays valid until its group is rendered again.
  TGPBitmap* GetBmp(int dpi);
  TGPBitmap* GetBmpLeft(int dpi);
  TGPBitmap* GetBmpRight(int dpi);
  TGPBitmap* GetBmpPrev(int dpi);

  int LastDpi() const { return FDpi; }
  // Why the last rendering gave no picture; empty after one that succeeded.
  const std::wstring& LastError() const { return FLastError; }

private:
  void EnsureImages(int dpi);
  std::unique_ptr<TGPBitmap> RenderCursorImage(int width, int height, uint32_t color);
  // The theme file's text. Every picture is drawn from it, so it is read again only when the file is
  // another one or was written since (its size or time of writing changed), not once per picture.
  const std::wstring& ThemeText();

  TSettings& FSettings;
  std::unique_ptr<TGPBitmap> FBmpPreview;
  std::unique_ptr<TGPBitmap> FBmp;
  std::unique_ptr<TGPBitmap> FBmpLeft;
  std::unique_ptr<TGPBitmap> FBmpRight;
  int FDpi = 0;
  int FPrevDpi = 0;
  std::wstring FLastError;
  // The text last read, and the file and the version of it that it came from.
  std::wstring FThemeFile;
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> FThemeVersion;
  std::wstring FThemeText;
};
