// Parse and render times of theme-like SVG documents: a key cap at the default bar size (the cap is
// rendered on a cache miss, on the key-press path) and a cursor halo at 150 and 300 pixels (rendered on
// DPI and settings changes).
#include <memory>
#include <string>
#include <vector>

#include "bench/harness/Benchmark.h"
#include "platform/rtl/ModulePath.h"
#include "platform/rtl/TextFile.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgCanvas.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"

namespace {

const wchar_t KeyCap[] =
    LR"svg(<svg xmlns="http://www.w3.org/2000/svg" id="svg" width="64" height="64" viewBox="0 0 64 64"
     textcolor="FG" bgradius="18" textsize="2.6" textoffsetx="0" textoffsety="-2" textmargin="6">
  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity=".35"/>
      <stop offset="1" stop-color="#0e6bb5" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect x="2" y="4" width="60" height="58" rx="10" fill="#000" opacity=".3"/>
  <rect x="2" y="2" width="60" height="56" rx="10" fill="#0e6bb5" stroke="#0a4f86" stroke-width="1.5"/>
  <rect x="6" y="5" width="52" height="44" rx="7" fill="url(#face)"/>
  <path d="M12 8h40a4 4 0 0 1 4 4v2H8v-2a4 4 0 0 1 4-4z" fill="#fff" fill-opacity=".18"/>
</svg>)svg";

const wchar_t CursorHalo[] =
    LR"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs>
    <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur stdDeviation="6"/>
    </filter>
  </defs>
  <circle id="GLOW" cx="50" cy="50" r="30" fill="#ffff00" opacity=".25" filter="url(#glow)"/>
  <circle id="BG" cx="50" cy="50" r="28" fill="#ffff00" opacity=".25"/>
  <circle id="BORDER" cx="50" cy="50" r="28" fill="none" stroke="#ffff00" stroke-width="3" opacity=".5"/>
</svg>)svg";

// What the themes do per picture: parse, fit the viewport, render, copy out straight alpha.
void ParseAndRender(const wchar_t* text, int side) {
  TSvgDocument document;
  document.ParseText(text);
  TSvgElement* svg = document.OuterSvg();
  if (svg->ViewBox().IsUndefined()) svg->SetViewBox({svg->X(), svg->Y(), svg->Width(), svg->Height(), true});
  svg->SetWidthPercent(100);
  svg->SetHeightPercent(100);
  auto rendered = CreateSvgRenderBitmap(side, side);
  RenderSvg(document, *rendered);
  Gdiplus::Bitmap straight(side, side, PixelFormat32bppARGB);
  CopyBitmapUnpremultiplied(*rendered, straight);
}

void SvgParseAndRender() {
  TBenchTable table("SVG parse + render (+ straight-alpha copy)", FrameBudgetMicroseconds, "a 60 Hz frame");
  table.Measure("key cap, 54 px", [] { ParseAndRender(KeyCap, 54); }, {10, 300});
  table.Measure("halo with blurred glow, 150 px", [] { ParseAndRender(CursorHalo, 150); }, {10, 300});
  table.Measure("halo with blurred glow, 300 px", [] { ParseAndRender(CursorHalo, 300); }, {5, 100});
  table.Print();
}

const TBenchRegistration registration("SvgParseAndRender", SvgParseAndRender);

// Every theme that ships beside the executable, at the size it is drawn at by default: a key cap of
// the 70-pixel bar and a cursor halo of 150 pixels.
void ShippedThemes() {
  const std::wstring path = GetExecutablePath();
  const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  TBenchTable table("Shipped themes, parse + render", FrameBudgetMicroseconds, "a 60 Hz frame");
  const auto measure = [&](const std::wstring& relative, int side) {
    const std::wstring text = ReadAllText(folder + relative);
    std::string name(relative.begin(), relative.end());
    table.Measure(name + ", " + std::to_string(side) + " px", [&] { ParseAndRender(text.c_str(), side); }, {5, 100});
  };
  for (int theme = 1; theme <= 9; ++theme) measure(L"keystrokes\\" + std::to_wstring(theme) + L".svg", 54);
  for (int theme = 1; theme <= 5; ++theme) measure(L"cursors\\" + std::to_wstring(theme) + L"_0.svg", 150);
  // A hostile halo of about a hundred blurred shapes, at halo size 100 and 144 dpi.
  measure(L"hostile\\blurred-halo.svg", 450);
  table.Print();
}

const TBenchRegistration shippedRegistration("ShippedThemes", ShippedThemes);

// One blur of a whole 450-pixel picture (a halo of size 100 at 144 dpi): the cost must not grow with
// the deviation.
void GaussianBlurCost() {
  TBenchTable table("Gaussian blur, 450 x 450 px", FrameBudgetMicroseconds, "a 60 Hz frame");
  const int side = 450;
  std::vector<uint32_t> pixels(size_t(side) * side);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 7) % 3 == 0 ? 0xC0306090u : 0u;
  for (double deviation : {2.0, 20.0, 200.0, 2000.0}) {
    std::vector<uint32_t> work;
    const auto blur = [&] { GaussianBlur(work.data(), side, {0, 0, side, side}, deviation, deviation); };
    table.Measure("deviation " + std::to_string(int(deviation)) + " px", blur, {3, 50}, [&] { work = pixels; });
  }
  table.Print();
}

const TBenchRegistration blurRegistration("GaussianBlurCost", GaussianBlurCost);

}  // namespace
