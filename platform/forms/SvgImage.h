#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/GraphicControl.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/svg/SvgDocument.h"

// A windowless picture drawn from SVG text: the document is rendered into a premultiplied bitmap of the
// control's size (kept until the text or the size changes) and drawn with its alpha over what lies
// behind. Text that does not parse leaves the control blank; it never raises.
class TSvgImage : public TGraphicControl {
public:
  explicit TSvgImage(TComponent* owner);
  ~TSvgImage() override;

  const std::vector<std::wstring>& SvgText() const { return FSvgText; }
  void SetSvgText(std::vector<std::wstring> lines);
  // The document of the last text set; it has no root when the text did not parse.
  const TSvgDocument& Document() const { return FDocument; }
  // The picture as it is drawn at the control's size; null when there is nothing to draw.
  Gdiplus::Bitmap* Rendered();

protected:
  void Paint() override;
  void Resize() override;

private:
  std::vector<std::wstring> FSvgText;
  TSvgDocument FDocument;
  std::unique_ptr<Gdiplus::Bitmap> FRendered;
  bool FRenderedValid = false;
};
